/*
 * Decides whether a print choice takes a given page, and whether it takes any page of a span, by
 * testing the range first and then the odd or even set.
 */
#include "PageChoice.h"

bool PageChosen(int page, bool ranged, int fromPage, int toPage, TPageSet pageSet)
{
    if (ranged && (page < fromPage || page > toPage))
        return false;
    switch (pageSet) {
    case TPageSet::psOddPages:
        return page % 2 == 1;
    case TPageSet::psEvenPages:
        return page % 2 == 0;
    case TPageSet::psAllPages:
        break;
    }
    return true;
}

// Tests each page from minPage up and stops at the first one chosen. A span with minPage above
// maxPage holds none, and so does 16..16 with only the odd pages.
bool ChoosesAPage(int minPage, int maxPage, bool ranged, int fromPage, int toPage, TPageSet pageSet)
{
    for (int page = minPage; page <= maxPage; ++page)
        if (PageChosen(page, ranged, fromPage, toPage, pageSet))
            return true;
    return false;
}
