#pragma once

// Everything a window unit uses from the layer.
#include "vcl/application.h"
#include "vcl/controls.h"
#include "vcl/form.h"
#include "vcl/graphics.h"
#include "vcl/layout.h"
#include "vcl/sysutils.h"
#include "vcl/timer.h"
