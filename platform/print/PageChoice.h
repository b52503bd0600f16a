#pragma once
// Which pages a print dialog's choice holds.

enum class TPrintRange { prAllPages, prPageNums };
// Of the pages in the range: all, or only the odd or the even page numbers.
enum class TPageSet { psAllPages, psOddPages, psEvenPages };

// Whether the page is among those chosen: in the range when there is one, and of the set.
bool PageChosen(int page, bool ranged, int fromPage, int toPage, TPageSet pageSet);
// Whether a choice holds any page of minPage..maxPage ("from 12 to 3", or page 16 alone of
// the odd pages, holds none).
bool ChoosesAPage(int minPage, int maxPage, bool ranged, int fromPage, int toPage, TPageSet pageSet);
