/*
 * Stands in for the Java ads classes without a device, so that tests can drive the ads client and
 * read back the Java calls it made. The constructor installs a recording runtime, registers the
 * class names and scripts getters that answer from a state object attached to each Java object.
 * The Make functions attach that state, so the script for a class and the Make function for it
 * must agree on the state type. Construction and destruction both reset the bridge and the ads
 * state, which keeps one test from leaking into the next.
 */
#include "tests/ads/ads_fixture.h"

#include "ads/internal/velmora_ads_testing.h"
#include "bridge/runtime.h"
#include "bridge/runtime_testing.h"

namespace velmora::ads::adstest {

namespace {

using bridge::JObject;
using bridge::JValue;
using bridge::RecordedCall;
using bridge::Returns;

// The two vectors run in parallel: values[i] belongs to keys[i], and an empty optional marks an
// adapter with no status object.
struct MapState {
  std::vector<std::string> keys;
  std::vector<std::optional<JObject>> values;
  std::optional<JObject> keySet;
};
struct KeySetState {
  std::vector<std::string> keys;
};
struct AdapterState {
  FakeAdapter adapter;
  JObject state;
};
struct ErrorState {
  std::string message;
  std::string context;
  JObject code;
};
struct NameState {
  std::string name;
};
struct AmountState {
  int32_t amount;
};
struct StatusState {
  JObject map;
};

// T must be the state type that the Make function attached to the call's target.
template <class T>
std::shared_ptr<T> StateOf(const RecordedCall& call) {
  return call.target->State<T>();
}

}  // namespace

AdsFixture::AdsFixture() {
  // Both resets come before the recording runtime is built, so it starts from an empty bridge and
  // not from what an earlier test left.
  bridge::testing::ResetRuntime();
  testing::ResetAdsForTests();
  java_ = std::make_unique<bridge::RecordingRuntime>();
  activity_ = java_->InstallActivity(VelmoraNativeClassNames::PlayerActivityClassName);
  for (const char* name :
       {VelmoraNativeClassNames::VelmoraAdsClassName, VelmoraNativeClassNames::SettingsClassName,
        VelmoraNativeClassNames::BannerAdSizeClassName, VelmoraNativeClassNames::BannerAdClassName,
        VelmoraNativeClassNames::InterstitialAdClassName, VelmoraNativeClassNames::RewardedVideoAdClassName,
        VelmoraNativeClassNames::AdapterStatusEnumName, kInitStatusClass, kStatusMapClass, kKeySetClass,
        kAdapterClass, kErrorClass, kErrorCodeClass, kRewardItemClass}) {
    java_->Record(name);
  }
  // Two separate objects of one class, of which ready_ alone is published as the static field.
  // Whether an adapter counts as ready rests on which of the two its state holds, compared through
  // the scripted "equals" below.
  ready_ = java_->NewObject(VelmoraNativeClassNames::AdapterStatusEnumName);
  notReady_ = java_->NewObject(VelmoraNativeClassNames::AdapterStatusEnumName);
  bridge::Runtime::Instance()
      .RegisterClass(VelmoraNativeClassNames::AdapterStatusEnumName)
      .StaticField(VelmoraNativeClassNames::ReadyField, JValue(*ready_));

  // Every stand-in answers from its own state.
  bridge::RecordingRuntime& java = *java_;
  java.Script(VelmoraNativeClassNames::AdapterStatusEnumName, "equals", Returns::Bool,
              [](const RecordedCall& call) { return JValue(call.args.at(0).AsObject() == *call.target); });
  java.Script(kInitStatusClass, "getAdNetworkStatusMap", Returns::Object,
              [](const RecordedCall& call) { return JValue(StateOf<StatusState>(call)->map); });
  java.Script(kStatusMapClass, "keySet", Returns::Object,
              [](const RecordedCall& call) { return JValue(*StateOf<MapState>(call)->keySet); });
  java.Script(kStatusMapClass, "size", Returns::Int, [](const RecordedCall& call) {
    return JValue(static_cast<int32_t>(StateOf<MapState>(call)->keys.size()));
  });
  java.Script(kStatusMapClass, "get", Returns::Object, [](const RecordedCall& call) {
    auto map = StateOf<MapState>(call);
    const std::string key = call.args.at(0).AsString();
    // The first match wins. With a duplicate key the later entry is not returned, although "size"
    // still counts it.
    for (std::size_t i = 0; i < map->keys.size(); ++i) {
      if (map->keys[i] == key) return JValue(map->values[i]);
    }
    return JValue();
  });
  java.Script(kKeySetClass, "toArray", Returns::StringArray,
              [](const RecordedCall& call) { return JValue::StringArray(StateOf<KeySetState>(call)->keys); });
  java.Script(kAdapterClass, "getDescription", Returns::String,
              [](const RecordedCall& call) { return JValue(StateOf<AdapterState>(call)->adapter.description); });
  java.Script(kAdapterClass, "getName", Returns::String,
              [](const RecordedCall& call) { return JValue(StateOf<AdapterState>(call)->adapter.name); });
  java.Script(kAdapterClass, "getState", Returns::Object,
              [](const RecordedCall& call) { return JValue(StateOf<AdapterState>(call)->state); });
  java.Script(kErrorClass, "getErrorCodes", Returns::Object,
              [](const RecordedCall& call) { return JValue(StateOf<ErrorState>(call)->code); });
  java.Script(kErrorClass, "getMessage", Returns::String,
              [](const RecordedCall& call) { return JValue(StateOf<ErrorState>(call)->message); });
  java.Script(kErrorClass, "getErrorContext", Returns::String,
              [](const RecordedCall& call) { return JValue(StateOf<ErrorState>(call)->context); });
  java.Script(kErrorCodeClass, "getName", Returns::String,
              [](const RecordedCall& call) { return JValue(StateOf<NameState>(call)->name); });
  java.Script(kRewardItemClass, "getAmount", Returns::Int,
              [](const RecordedCall& call) { return JValue(StateOf<AmountState>(call)->amount); });

  app_ = std::make_unique<engine::HeadlessApp>();
}

AdsFixture::~AdsFixture() {
  // The ads state is reset while the app and the recording runtime still exist. The bridge reset
  // comes last, after its runtime has gone.
  testing::ResetAdsForTests();
  app_.reset();
  java_.reset();
  bridge::testing::ResetRuntime();
}

JObject AdsFixture::MakeInitStatus(const std::vector<FakeAdapter>& adapters) {
  auto map = std::make_shared<MapState>();
  for (const FakeAdapter& adapter : adapters) {
    map->keys.push_back(adapter.key);
    // An absent adapter keeps its key and gets an empty value, so the vectors stay equally long.
    // With A present and B absent, "size" answers 2 and "toArray" lists both, but only A has an
    // adapter object.
    if (!adapter.present) {
      map->values.emplace_back();
      continue;
    }
    JObject object = JObject::Create(kAdapterClass,
                                     std::make_shared<AdapterState>(AdapterState{adapter, adapter.ready ? *ready_ : *notReady_}));
    map->values.emplace_back(object);
  }
  // The key list is copied here, so this has to follow the loop: a key added later would be
  // missing from "toArray".
  map->keySet = JObject::Create(kKeySetClass, std::make_shared<KeySetState>(KeySetState{map->keys}));
  JObject mapObject = JObject::Create(kStatusMapClass, map);
  return JObject::Create(kInitStatusClass, std::make_shared<StatusState>(StatusState{mapObject}));
}

// The code is an object of its own, so reading it takes two Java calls: "getErrorCodes" on the
// error, then "getName" on the result.
JObject AdsFixture::MakeError(const std::string& code, const std::string& message, const std::string& context) {
  JObject codeObject = JObject::Create(kErrorCodeClass, std::make_shared<NameState>(NameState{code}));
  return JObject::Create(kErrorClass, std::make_shared<ErrorState>(ErrorState{message, context, codeObject}));
}

JObject AdsFixture::MakeRewardItem(int32_t amount) {
  return JObject::Create(kRewardItemClass, std::make_shared<AmountState>(AmountState{amount}));
}

// Gives "class.method" for each recorded call, in the order Calls() returns them. Targets and
// arguments are left out.
std::vector<std::string> AdsFixture::CallNames() const {
  std::vector<std::string> names;
  for (const RecordedCall& call : java_->Calls()) names.push_back(call.className + "." + call.method);
  return names;
}

}  // namespace velmora::ads::adstest
