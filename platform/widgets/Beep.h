#pragma once
// The beep of an edit a field refuses.

#include <functional>

void Beep();
// Test seam: every refused edit sounds through here; an empty hook is the real beep.
void SetBeepHook(std::function<void()> hook);
