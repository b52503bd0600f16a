// The list in report view: a batch of row changes holds repaints off for its scope.
#include "Errors.h"
#include "ListView.h"

#include <gtest/gtest.h>

TEST(ListViewBatch, RepaintsComeBackAsTheyWereOnEveryWayOut)
{
    TListView lista;
    lista.SetColumns({{QStringLiteral("Glare"), 50}});
    lista.show();
    try {
        const TListView::TBatch lote(&lista);
        EXPECT_FALSE(lista.updatesEnabled());
        lista.AddItem(QStringLiteral("1"));
        throw Exception("Failed half way");
    } catch (const Exception&) {
    }
    EXPECT_TRUE(lista.updatesEnabled()) << "an error out of the batch leaves the list repainting";
    EXPECT_EQ(lista.Count(), 1);

    // Inside a batch of the caller the list stays quiet until the caller's ends.
    {
        const TListView::TBatch fora(&lista);
        {
            const TListView::TBatch dentro(&lista);
        }
        EXPECT_FALSE(lista.updatesEnabled());
    }
    EXPECT_TRUE(lista.updatesEnabled());
}
