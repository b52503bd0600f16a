#pragma once
// The screen-wide cursor.

void SetHourglassCursor();
// Back to the default cursor: every override is cleared, not just the last one.
void SetDefaultCursor();
bool HourglassCursorShown();

// A protected block: hourglass on entry, default cursor on every way out.
class THourglass {
public:
    THourglass() { SetHourglassCursor(); }
    ~THourglass() { SetDefaultCursor(); }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
};
