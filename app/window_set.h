#pragma once

// Creates the six windows, hidden, in their fixed order; the first is the main window.
void CreateWindowSet();
