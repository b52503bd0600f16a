#pragma once
// Rules that must see an event before Qt acts on it at all: Qt moves the focus on a
// mouse press before any event filter sees the press. The application asks every gate
// first; a gate that takes the event ends its delivery.

#include <QEvent>
#include <QObject>

using TEventGate = bool (*)(QObject* receiver, QEvent* event);

// Adding a gate twice keeps one.
void AddEventGate(TEventGate gate);
// True when a gate took the event.
bool EventTakenAtTheGate(QObject* receiver, QEvent* event);
