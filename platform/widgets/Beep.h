#pragma once
// The beep of an edit a field refuses.

void Beep();
