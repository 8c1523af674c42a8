/*
 * Passes both calls straight to GameHelper, so the two names cannot disagree.
 */
#include "foundation/TimeSupport.h"

#include "foundation/GameHelper.h"

std::int32_t TimeSupport::CurrentTimeInSecond() { return GameHelper::CurrentTimeInSecond(); }
std::int32_t TimeSupport::GetDayCurrent() { return GameHelper::GetDayNow(); }
