#include "sdk/core/orvex_testing.h"

#include "sdk/core/orvex_implementation_base.h"
#include "sdk/core/orvex_internal.h"
#include "sdk/live_ops/daily_bonus_helper.h"

namespace orvex::testing {

void ResetOrvexForTests() {
  internal::ResetOrvexState();
  internal::ForgetActivityInstance();
  OrvexImplementationBase::SetAgeGateScreenHook(nullptr);
  OrvexImplementationBase::SetPrivacyPolicyScreenHook(nullptr);
  OrvexImplementationBase::SetPrivacyPolicySettingsScreenHook(nullptr);
  OrvexImplementationBase::SetDailyBonusScreenHook(nullptr);
  DailyBonusHelper::ResetForTests();
}

}  // namespace orvex::testing
