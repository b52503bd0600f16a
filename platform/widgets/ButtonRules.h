#pragma once
// Two rules for the buttons of every window: Enter presses the focused push button, also
// where Qt leaves Enter to a default button or to nothing; and a button clicked while the
// focused widget of its window refuses the click does not act. The widgets that rely on
// them install them, at the application's event gate; installing twice is harmless.

void UseButtonRules();

// A widget that can hold its window's focus in a state it must not be left in. The rules
// ask the focused widget of a button's window before a mouse press reaches the button,
// so the press neither moves the focus nor acts while the widget refuses.
class TClickGuard {
public:
    // The widget keeps the focus and shows why (true): the click must not act.
    virtual bool RefuseClick() = 0;

protected:
    TClickGuard() { UseButtonRules(); }
    ~TClickGuard() = default;
    TClickGuard(const TClickGuard&) = default;
    TClickGuard& operator=(const TClickGuard&) = default;
};
