/*
 * Keeps a process-wide list of gate functions, each added once; a query asks them in order and
 * stops at the first that takes the event.
 */
#include "EventGate.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<TEventGate>& Gates()
{
    static std::vector<TEventGate> gates;
    return gates;
}

} // namespace

void AddEventGate(TEventGate gate)
{
    auto& gates = Gates();
    if (std::find(gates.begin(), gates.end(), gate) == gates.end())
        gates.push_back(gate);
}

bool EventTakenAtTheGate(QObject* receiver, QEvent* event)
{
    const auto& gates = Gates();
    return std::any_of(gates.begin(), gates.end(), [&](TEventGate gate) { return gate(receiver, event); });
}
