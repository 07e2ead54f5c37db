#pragma once
// The VIP stage screen (declared with the other no-ads screens).
#include "screens/noads/NoAdsScreens.h"
