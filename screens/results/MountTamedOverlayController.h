#pragma once
#include "screens/results/ResultOverlays.h"
