/*
 * Clears the SDK's process-wide state in one call, so that no test starts with what an earlier one
 * left here.
 */
#include "sdk/core/orvex_testing.h"

#include "sdk/core/orvex_implementation_base.h"
#include "sdk/core/orvex_internal.h"
#include "sdk/live_ops/daily_bonus_helper.h"
#include "sdk/live_ops/localization_helper.h"
#include "sdk/privacy/age_gate_helper.h"
#include "sdk/privacy/privacy_policy_helper.h"

namespace orvex::testing {

void ResetOrvexForTests() {
  internal::ResetOrvexState();
  internal::ForgetActivityInstance();
  // Hooks are set without an SDK object, so one left installed could outlast the test that set it.
  OrvexImplementationBase::SetAgeGateScreenHook(nullptr);
  OrvexImplementationBase::SetPrivacyPolicyScreenHook(nullptr);
  OrvexImplementationBase::SetPrivacyPolicySettingsScreenHook(nullptr);
  OrvexImplementationBase::SetDailyBonusScreenHook(nullptr);
  DailyBonusHelper::ResetForTests();
  LocalizationHelper::isLocalizationAvailable = false;
  PrivacyPolicyHelper::Instance.Reset();
  PrivacyPolicyHelper::PrivacyPolicyObject.Reset();
  AgeGateHelper::Instance.Reset();
  AgeGateHelper::AgeGateObject.Reset();
  // Plain statics are assigned directly; a required age of 16 would otherwise carry into the next
  // test.
  AgeGateHelper::shouldBlock = false;
  AgeGateHelper::requiredAge = 0;
}

}  // namespace orvex::testing
