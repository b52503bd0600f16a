// The places where the platform reaches into Qt's own widgets: each test fails when Qt
// moves what the platform reaches for.
#include "QtInternals.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

#include <memory>

namespace {

// The action found is the one that pastes, whatever its label reads.
TEST(QtInternals, TheLineEditMenusPasteIsFoundByItsObjectName)
{
    QLineEdit edit;
    QGuiApplication::clipboard()->setText(QStringLiteral("colado"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QAction* paste = StandardPasteAction(*menu);
    ASSERT_NE(paste, nullptr) << "QLineEdit's menu has no Paste action that the platform finds";
    paste->setText(QStringLiteral("Colar"));
    paste->trigger();
    EXPECT_EQ(edit.text(), QStringLiteral("colado"));

    // Another command is not taken for it.
    edit.clear();
    menu.reset(edit.createStandardContextMenu());
    menu->removeAction(StandardPasteAction(*menu));
    EXPECT_EQ(StandardPasteAction(*menu), nullptr);
}

} // namespace
