#pragma once
// A widget that can hold its window's focus in a state it must not be left in. The
// application asks the focused widget of a button's window before a mouse press reaches
// the button, so the press neither moves the focus nor acts while the widget refuses.

class TClickGuard {
public:
    // The widget keeps the focus and shows why (true): the click must not act.
    virtual bool RefuseClick() = 0;

protected:
    TClickGuard() = default;
    ~TClickGuard() = default;
    TClickGuard(const TClickGuard&) = default;
    TClickGuard& operator=(const TClickGuard&) = default;
};
