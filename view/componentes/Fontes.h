#pragma once

#include <QFont>

// Sizes are pixel heights at 96 dpi; Qt scales them with the monitor. Where the Windows faces
// are missing, a close sans-serif stands in. Call once the application object exists.
QFont FonteTahoma(int pixels);
QFont FonteSegoeUi(int pixels, bool negrito = false);
