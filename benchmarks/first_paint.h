#pragma once

// Prints "painted <ns>" on CLOCK_MONOTONIC once the first window has been painted, then ends
// the event loop: what a start-up measurement waits for. Needs the QApplication to exist.
void QuitAfterFirstPaint();
