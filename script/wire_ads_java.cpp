// The wire console's recorder of the ads layer's Java traffic: the Velmora
// classes are recorded here (each call printed as {"java": "Class.member",
// "args": [...]} before it is answered), and listener calls come from JSON
// input lines with Java stand-ins built from JSON. See docs/wire-ads.md.

#include <atomic>
#include <charconv>
#include <iostream>
#include <memory>
#include <system_error>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/android/velmora_native_class_names.h"
#include "bridge/class_builder.h"
#include "bridge/java_builtins.h"
#include "bridge/java_exception.h"
#include "bridge/jclass.h"
#include "bridge/jvalue.h"
#include "bridge/runtime.h"
#include "script/wire_ads.h"

namespace wire {

namespace {

using bridge::Answer;
using bridge::CallKind;
using bridge::CallSite;
using bridge::JObject;
using bridge::JValue;
using bridge::Returns;
using Names = velmora::ads::VelmoraNativeClassNames;

// The console's stand-ins of the objects the Java SDK hands out.
constexpr const char* kInitStatus = "com.velmora.sdk.ads.initialization.InitializationStatus";
constexpr const char* kAdapterStatus = "com.velmora.sdk.ads.initialization.AdNetworkStatus";
constexpr const char* kError = "com.velmora.sdk.ads.core.error.VelmoraAdsError";
constexpr const char* kErrorCode = "com.velmora.sdk.ads.core.error.VelmoraAdsErrorCode";
constexpr const char* kRewardItem = "com.velmora.sdk.ads.bridge.rewarded.RewardItem";
constexpr const char* kMap = "com.skyhop.wire.JavaMap";
constexpr const char* kKeySet = "com.skyhop.wire.JavaMap$KeySet";

// values[i] belongs to keys[i], so both lists must grow together. The key set is made with the map
// and handed out unchanged each time; FindMapOf relies on that identity to get from a key set back
// to its map.
struct MapState {
  std::vector<std::string> keys;
  std::vector<JValue> values;
  JObject keySet = JObject::Create(kKeySet);
};
// state is one of the recorder's two shared status objects, not a new object for each adapter.
struct AdapterState {
  std::string name;
  std::string description;
  JObject state;
};
// The code is a Java object of its own, with a TextState behind it, because the ads layer fetches
// it first and then asks it for its name.
struct ErrorState {
  JObject code;
  std::string message;
  std::string context;
};
struct TextState {
  std::string text;
};
struct AmountState {
  int32_t amount = 0;
};

/// The recorded classes that are the ads SDK's API (answered as void methods).
const char* const kApiClasses[] = {Names::VelmoraAdsClassName,     Names::SettingsClassName,
                                   Names::BannerAdSizeClassName,   Names::BannerAdClassName,
                                   Names::InterstitialAdClassName, Names::RewardedVideoAdClassName};

}  // namespace

// The callbacks registered with the runtime hold this state weakly. The mutex guards refs, objects
// and adverts. It is not recursive, so code that holds it must not call Ref, Forget or Find, nor
// ToJson or Print, which reach Ref. ready, notReady and activity are set while the recorder is
// constructed and only read afterwards.
struct AdsRecorder::State {
  explicit State(WireOutput& o) : out(o) {}

  WireOutput& out;
  std::mutex mutex;
  /// The objects of one class or interface that are still known, by their
  /// number, and how many were ever numbered.
  struct Numbered {
    // Never lowered, which lets Find tell a number that was forgotten from one that was never
    // given.
    std::size_t count = 0;
    std::map<std::size_t, JObject> live;
  };
  // Ref and Forget change refs and objects together; an entry in only one of them would break the
  // lookups.
  std::map<uint64_t, std::string> refs;                      // object id -> "Class#n"
  std::map<std::string, Numbered> objects;                   // class or interface -> its numbered objects
  /// Per advert class, the current advert's object with the listener proxy
  /// and the size objects it was given. A new advert of the class replaces
  /// the old one (the console and the game keep only the newest), so the old
  /// one's objects are forgotten then: a long run that makes advert after
  /// advert holds one of each, not all of them. Numbers keep counting.
  std::map<std::string, std::vector<JObject>> adverts;
  // A counter rather than a flag, since scopes may nest or overlap.
  std::atomic<int> scopes{0};
  std::atomic<bool> afterFirstRead{false};
  std::atomic<int> activityReads{0};
  // Stays empty when the activity class or its field could not be read at construction; activity
  // reads are then not intercepted.
  std::optional<JObject> activity;
  std::optional<JObject> ready;
  std::optional<JObject> notReady;

  /// "Class#n" of `object`, numbering it at first sight.
  std::string Ref(const JObject& object) {
    std::lock_guard<std::mutex> lock(mutex);
    // Identity decides, not content: the same object gets the same name each time until it is
    // forgotten.
    auto found = refs.find(object.Id());
    if (found != refs.end()) return found->second;
    Numbered& numbered = objects[object.ClassName()];
    // The count is raised before use, so numbers start at 1: the second object of a class becomes
    // "Class#2".
    numbered.live.emplace(++numbered.count, object);
    std::string ref = object.ClassName() + "#" + std::to_string(numbered.count);
    refs.emplace(object.Id(), ref);
    return ref;
  }

  /// Drops `object` from the numbered objects (its number is not reused).
  void Forget(const JObject& object) {
    std::lock_guard<std::mutex> lock(mutex);
    auto found = refs.find(object.Id());
    // An object that was never numbered, or is already forgotten, is left alone, so the same
    // object may stand twice in an advert's list.
    if (found == refs.end()) return;
    const std::string& ref = found->second;
    // The number is recovered from the name itself: "Class#12" gives 12, the key in live.
    const std::size_t n = std::stoul(ref.substr(ref.rfind('#') + 1));
    auto numbered = objects.find(object.ClassName());
    if (numbered != objects.end()) numbered->second.live.erase(n);
    refs.erase(found);
  }

  static bool IsAdvertClass(const std::string& className) {
    return className == Names::BannerAdClassName || className == Names::InterstitialAdClassName ||
           className == Names::RewardedVideoAdClassName;
  }

  /// A new advert object of `call.className` is being made: the previous one
  /// of that class is forgotten, and this one owns the proxies it is given.
  void NewAdvert(const CallSite& call) {
    std::vector<JObject> previous;
    {
      std::lock_guard<std::mutex> lock(mutex);
      // The old list is taken out under the lock and forgotten after it is released, because
      // Forget locks the same mutex.
      previous.swap(adverts[call.className]);
    }
    for (const JObject& object : previous) Forget(object);
    // The advert itself must come first: AdvertGiven compares the front entry with the caller to
    // recognise the current advert.
    std::vector<JObject> owned{*call.self};
    for (const JValue& arg : call.args) {
      // Only listener proxies are taken over. Other constructor arguments may outlive the advert,
      // so they keep their numbers when it is replaced.
      if (arg.Type() == bridge::JType::Object && arg.AsObject().IsProxy()) owned.push_back(arg.AsObject());
    }
    std::lock_guard<std::mutex> lock(mutex);
    adverts[call.className] = std::move(owned);
  }

  /// The current advert `self` was given `args` (its size): they go with it.
  void AdvertGiven(const JObject& self, const std::string& className, const std::vector<JValue>& args) {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<JObject>& owned = adverts[className];
    // A call on an advert that has already been replaced adds nothing, or its objects would be
    // tied to the newer one.
    if (owned.empty() || owned.front() != self) return;
    for (const JValue& arg : args) {
      // Class objects are left out because they are printed by class name and never numbered, so
      // there is nothing to forget.
      if (arg.Type() == bridge::JType::Object && !bridge::JClass::FromClassObject(arg.AsObject())) {
        owned.push_back(arg.AsObject());
      }
    }
  }

  /// The object a "Class#n" (or "Interface", its newest) names.
  JObject Find(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    // Without a '#' the whole name is the class or interface and its newest object is meant; with
    // one, the part after it is the number.
    const auto hash = name.rfind('#');
    const std::string className = hash == std::string::npos ? name : name.substr(0, hash);
    auto list = objects.find(className);
    if (list == objects.end() || list->second.count == 0) throw ArgError("no Java object \"" + name + "\" seen yet");
    if (hash == std::string::npos) {
      if (list->second.live.empty()) throw ArgError("every \"" + name + "\" seen was replaced by a newer advert");
      // The map is sorted by number, so its last entry is the newest object still known.
      return list->second.live.rbegin()->second;
    }
    // The whole rest is the number: "Class#1x" names nothing.
    std::size_t n = 0;
    const char* first = name.data() + hash + 1;
    const char* last = name.data() + name.size();
    const auto [end, problem] = std::from_chars(first, last, n);
    if (first == last || problem != std::errc() || end != last) throw ArgError("\"" + name + "\" is not Class#number");
    // With three objects numbered and only the third still live, "#4" fails here, "#2" fails below
    // as replaced, and "#3" is found.
    if (n < 1 || n > list->second.count) throw ArgError("no Java object \"" + name + "\"");
    auto found = list->second.live.find(n);
    if (found == list->second.live.end()) {
      throw ArgError("\"" + name + "\" belonged to an advert that a newer one replaced");
    }
    return found->second;
  }

  Json ToJson(const JValue& value) {
    switch (value.Type()) {
      case bridge::JType::Null: return nullptr;
      case bridge::JType::Bool: return value.AsBool();
      case bridge::JType::Int: return value.AsInt();
      case bridge::JType::Long: return value.AsLong();
      case bridge::JType::Float: return value.AsFloat();
      case bridge::JType::Double: return value.AsDouble();
      case bridge::JType::String: return value.AsString();
      case bridge::JType::StringArray: return value.AsStringArray();
      case bridge::JType::Object: {
        const JObject& object = value.AsObject();
        // Class objects are written by name and take no number. Other objects are written as
        // "proxy" or "ref" with their name, a form FromJson accepts back.
        if (auto named = bridge::JClass::FromClassObject(object)) return Json{{"class", named->Name()}};
        return Json{{object.IsProxy() ? "proxy" : "ref", Ref(object)}};
      }
    }
    return nullptr;
  }

  // Printing also numbers: an object argument not seen before gets its "Class#n" here, which input
  // lines can then use.
  void Print(const std::string& member, const std::vector<JValue>& args) {
    Json list = Json::array();
    for (const JValue& arg : args) list.push_back(ToJson(arg));
    out.Emit(Json{{"java", member}, {"args", std::move(list)}});
  }

  // ---- stand-ins from JSON -------------------------------------------------------

  /// A stand-in, numbered when made.
  template <class T>
  JObject NewObject(const char* className, std::shared_ptr<T> state) {
    // T has to be the type that Respond later asks for with State<T>() on this class, such as
    // TextState for kErrorCode.
    JObject object = JObject::Create(className, std::move(state));
    Ref(object);
    return object;
  }

  static std::string Text(const Json& object, const char* key, const char* what) {
    if (!object.contains(key) || !object[key].is_string()) {
      throw ArgError(std::string(what) + " needs a string \"" + key + "\"");
    }
    return object[key].get<std::string>();
  }

  JValue FromJson(const Json& value) {
    if (value.is_null()) return JValue();
    if (value.is_boolean()) return JValue(value.get<bool>());
    // Tested before the general number case, which also accepts integers. The value is read as 64
    // bits so the range can be checked before narrowing: 2147483648 is refused, 2147483647 passes.
    if (value.is_number_integer()) {
      const int64_t n = value.get<int64_t>();
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
        throw ArgError("a Java int argument must be a 32-bit whole number");
      }
      return JValue(static_cast<int32_t>(n));
    }
    // Only numbers written with a fraction or exponent reach this line, so 1.0 becomes a Java
    // double while 1 became an int.
    if (value.is_number()) return JValue(value.get<double>());
    if (value.is_string()) return JValue(value.get<std::string>());
    if (!value.is_object() || value.size() != 1) {
      throw ArgError("a Java argument is a JSON value or one of adError, initStatus, rewardItem, ref, proxy");
    }
    // Read through a named iterator: the key of a temporary items() proxy
    // would not outlive this statement.
    const auto first = value.begin();
    const std::string kind = first.key();
    const Json& body = first.value();
    if (kind == "ref" || kind == "proxy") {
      if (!body.is_string()) throw ArgError("\"" + kind + "\" names an object as \"Class#n\"");
      // Both words use the same lookup and do not check which sort of object was found;
      // CallListener makes its own check for the listener.
      return JValue(Find(body.get<std::string>()));
    }
    if (!body.is_object()) throw ArgError("\"" + kind + "\" must be an object");
    if (kind == "adError") {
      // The code is created first because the error holds it, so it is also numbered first.
      JObject code = NewObject(kErrorCode, std::make_shared<TextState>(TextState{Text(body, "code", "adError")}));
      return JValue(NewObject(kError, std::make_shared<ErrorState>(ErrorState{code, Text(body, "message", "adError"),
                                                                            Text(body, "context", "adError")})));
    }
    if (kind == "rewardItem") {
      if (!body.contains("amount") || !body["amount"].is_number_integer()) {
        throw ArgError("rewardItem needs a whole number \"amount\"");
      }
      // The amount goes back through FromJson for its 32-bit range check; being an integer, it
      // comes back as an int that AsInt can read.
      return JValue(NewObject(kRewardItem, std::make_shared<AmountState>(AmountState{FromJson(body["amount"]).AsInt()})));
    }
    if (kind == "initStatus") {
      auto map = std::make_shared<MapState>();
      for (const auto& [key, adapter] : body.items()) {
        map->keys.push_back(key);
        if (adapter.is_null()) {
          // A null adapter still adds a value, which keeps values in step with keys; "get" then
          // answers null for it.
          map->values.emplace_back();
          continue;
        }
        if (!adapter.is_object() || !adapter.contains("ready") || !adapter["ready"].is_boolean()) {
          throw ArgError("initStatus adapter \"" + key + "\" needs name, description and a boolean ready");
        }
        // The adapter refers to the shared ready or notReady object, because the "equals" answer
        // compares identity and a fresh status object would match neither.
        map->values.emplace_back(NewObject(
            kAdapterStatus,
            std::make_shared<AdapterState>(AdapterState{Text(adapter, "name", "initStatus"),
                                                        Text(adapter, "description", "initStatus"),
                                                        adapter["ready"].get<bool>() ? *ready : *notReady})));
      }
      Ref(map->keySet);
      JObject mapObject = NewObject(kMap, map);
      // The state behind an init status is simply the map object, which "getAdNetworkStatusMap"
      // hands out.
      return JValue(NewObject(kInitStatus, std::make_shared<JObject>(mapObject)));
    }
    throw ArgError("unknown Java stand-in \"" + kind + "\"; expected adError, initStatus, rewardItem, ref or proxy");
  }

  // ---- answers of the recorded classes ---------------------------------------------

  std::optional<bridge::Answer> Respond(const CallSite& call) {
    if (call.kind == CallKind::Constructor) {
      if (call.self && IsAdvertClass(call.className)) NewAdvert(call);
      // Print numbers only arguments, so a new object is numbered here, in the order of
      // construction, even if it is never passed to a call.
      if (call.self) Ref(*call.self);
    }
    Print(call.className + "." + call.method, call.args);
    // "create" is where an advert receives its size. Print has already numbered the arguments, and
    // this ties them to the advert so they are forgotten with it.
    if (call.kind != CallKind::Constructor && call.self && IsAdvertClass(call.className) && call.method == "create") {
      AdvertGiven(*call.self, call.className, call.args);
    }
    // Constructors and static calls need no value, and the answers below all depend on the object
    // being called.
    if (call.kind == CallKind::Constructor || !call.self) return bridge::Answer{};
    const JObject& self = *call.self;
    const std::string& c = call.className;
    const std::string& m = call.method;
    auto text = [](std::string s) { return bridge::Answer{Returns::String, JValue(std::move(s))}; };
    auto object = [](JObject o) { return bridge::Answer{Returns::Object, JValue(std::move(o))}; };
    // Equality is object identity; null or a value that is not an object gives false instead of
    // failing in AsObject.
    if (c == Names::AdapterStatusEnumName && m == "equals" && call.args.size() == 1) {
      return bridge::Answer{Returns::Bool, JValue(call.args[0].Type() == bridge::JType::Object && call.args[0].AsObject() == self)};
    }
    if (c == Names::AdapterStatusEnumName && m == "getName") return text(self == *ready ? "READY" : "NOT_READY");
    if (c == kInitStatus && m == "getAdNetworkStatusMap") return object(*self.State<JObject>());
    if (c == kMap) {
      auto map = self.State<MapState>();
      if (m == "keySet") return object(map->keySet);
      if (m == "size") return bridge::Answer{Returns::Int, JValue(static_cast<int32_t>(map->keys.size()))};
      if (m == "get" && call.args.size() == 1 && call.args[0].Type() == bridge::JType::String) {
        // A linear search over the parallel lists. A key that is not found answers null, the same
        // as a key whose adapter is null, as Java maps do.
        for (std::size_t i = 0; i < map->keys.size(); ++i) {
          if (map->keys[i] == call.args[0].AsString()) return bridge::Answer{Returns::Object, map->values[i]};
        }
        return bridge::Answer{Returns::Object, JValue()};
      }
    }
    // The key set carries no state, so its map is searched for. Any array passed in is ignored and
    // a new one is returned, empty if no map owns the set.
    if (c == kKeySet && m == "toArray") {
      auto owner = FindMapOf(self);
      return bridge::Answer{Returns::StringArray, JValue::StringArray(owner ? owner->keys : std::vector<std::string>{})};
    }
    if (c == kAdapterStatus) {
      auto adapter = self.State<AdapterState>();
      if (m == "getName") return text(adapter->name);
      if (m == "getDescription") return text(adapter->description);
      if (m == "getState") return object(adapter->state);
    }
    if (c == kError) {
      auto error = self.State<ErrorState>();
      if (m == "getErrorCodes") return object(error->code);
      if (m == "getMessage") return text(error->message);
      if (m == "getErrorContext") return text(error->context);
    }
    if (c == kErrorCode && m == "getName") return text(self.State<TextState>()->text);
    if (c == kRewardItem && m == "getAmount") return bridge::Answer{Returns::Int, JValue(self.State<AmountState>()->amount)};
    return bridge::Answer{};  // a void method
  }

  std::shared_ptr<MapState> FindMapOf(const JObject& keySet) {
    std::vector<JObject> maps;
    {
      // The map objects are copied under the lock and examined after it is released, which keeps
      // calls on the objects themselves out of the locked part.
      std::lock_guard<std::mutex> lock(mutex);
      auto it = objects.find(kMap);
      if (it != objects.end()) {
        for (const auto& entry : it->second.live) maps.push_back(entry.second);
      }
    }
    for (const JObject& map : maps) {
      auto state = map.State<MapState>();
      if (state && state->keySet == keySet) return state;
    }
    return nullptr;
  }
};

namespace {

// The constructor registers this list and the destructor unregisters it, so a class added here is
// covered by both.
std::vector<std::string> RecordedClassNames() {
  std::vector<std::string> names(std::begin(kApiClasses), std::end(kApiClasses));
  for (const char* name :
       {Names::AdapterStatusEnumName, kInitStatus, kAdapterStatus, kError, kErrorCode, kRewardItem, kMap, kKeySet}) {
    names.emplace_back(name);
  }
  return names;
}

}  // namespace

AdsRecorder::AdsRecorder(WireOutput& out) : state_(std::make_shared<State>(out)) {
  bridge::Runtime& runtime = bridge::Runtime::Instance();
  // The runtime is shared by the whole process, so its callbacks get a weak pointer: a call
  // arriving after the recorder is gone finds no state instead of a dangling one.
  std::weak_ptr<State> weak = state_;
  for (const std::string& name : RecordedClassNames()) {
    runtime.RegisterClass(name).Fallback([weak](const CallSite& call) -> std::optional<Answer> {
      auto state = weak.lock();
      if (!state) return std::nullopt;
      return state->Respond(call);
    });
  }
  // Two distinct objects of one class stand for the two states; they differ only by identity.
  // Being numbered straight away, ready is always #1 and notReady #2.
  state_->ready = JObject::Create(Names::AdapterStatusEnumName);
  state_->notReady = JObject::Create(Names::AdapterStatusEnumName);
  state_->Ref(*state_->ready);
  state_->Ref(*state_->notReady);
  // A getter instead of a fixed value, so that each read of the field is printed. Only the ready
  // constant is offered; the other state shows when "equals" answers false.
  runtime.RegisterClass(Names::AdapterStatusEnumName).StaticFieldGetter(Names::ReadyField, [weak]() {
    auto state = weak.lock();
    if (!state) return JValue();
    state->Print(std::string(Names::AdapterStatusEnumName) + "." + Names::ReadyField, {});
    return JValue(*state->ready);
  });
  // The activity read: printed while an ads operation runs (the SDK reads
  // the same field, and its traffic is printed as "call" lines instead).
  if (runtime.HasClass(Names::PlayerActivityClassName)) {
    // The value is read before the getter below replaces the field, so this read is neither
    // counted nor printed. A field that is missing or fails to read leaves activity empty.
    try {
      state_->activity = runtime.GetStatic<JObject>(Names::PlayerActivityClassName, Names::CurrentActivityField);
    } catch (const bridge::JavaException&) {
    }
  }
  if (state_->activity) {
    runtime.RegisterClass(Names::PlayerActivityClassName).StaticFieldGetter(Names::CurrentActivityField, [weak]() {
      auto state = weak.lock();
      if (!state) return JValue();
      // fetch_add returns the value before the addition: 0 for the first read, so later is false
      // then and true from the second read on. Reads inside a scope count as well.
      const bool later = state->activityReads.fetch_add(1) > 0;
      // Either reason is enough: an ads operation is in progress, or this is not the first read
      // and later reads were asked for.
      if (state->scopes.load() > 0 || (later && state->afterFirstRead.load())) {
        state->Print(std::string(Names::PlayerActivityClassName) + "." + Names::CurrentActivityField, {});
      }
      return JValue(*state->activity);
    });
  }
  // java.lang.reflect.Array.newInstance, printed (the built-in answers as before).
  runtime.RegisterClass(bridge::JavaBuiltins::ArrayClassName)
      .StaticMethod("newInstance", Returns::StringArray, [weak](const bridge::JArgs& args) {
        // Printed before the checks, so a refused call shows in the output too. If the recorder is
        // gone, only the printing is skipped and the call is still answered.
        if (auto state = weak.lock()) state->Print(std::string(bridge::JavaBuiltins::ArrayClassName) + ".newInstance", args);
        if (args.size() != 2) throw bridge::JavaException(bridge::JavaException::IllegalArgument, "newInstance(class, size)");
        auto element = bridge::JClass::FromClassObject(args[0].AsObject());
        if (!element || element->Name() != bridge::JavaBuiltins::StringClassName) {
          throw bridge::JavaException(bridge::JavaException::IllegalArgument, "only String arrays cross the bridge");
        }
        const int32_t size = args[1].AsInt();
        // Checked before the cast, since a negative size turned into size_t would become an
        // enormous length.
        if (size < 0) throw bridge::JavaException("java.lang.NegativeArraySizeException", std::to_string(size));
        return JValue::StringArray(std::vector<std::string>(static_cast<std::size_t>(size)));
      });
}

AdsRecorder::~AdsRecorder() {
  bridge::Runtime& runtime = bridge::Runtime::Instance();
  // Unregistering comes first; what follows puts back the parts of the runtime that the
  // constructor had replaced.
  for (const std::string& name : RecordedClassNames()) runtime.UnregisterClass(name);
  if (state_->activity && runtime.HasClass(Names::PlayerActivityClassName)) {
    // Puts the saved activity back as a plain field, so later reads no longer go through the
    // recorder's getter.
    runtime.RegisterClass(Names::PlayerActivityClassName).StaticField(Names::CurrentActivityField, JValue(*state_->activity));
  }
  // Registers the built-ins again, which replaces the printing newInstance.
  bridge::JavaBuiltins::Register(runtime);
}

AdsRecorder::Scope::Scope(AdsRecorder* recorder) : recorder_(recorder) {
  // A null recorder is allowed, so callers can open a scope without asking which Java side is in
  // use.
  if (recorder_ != nullptr) recorder_->state_->scopes.fetch_add(1);
}

AdsRecorder::Scope::~Scope() {
  if (recorder_ != nullptr) recorder_->state_->scopes.fetch_sub(1);
}

void AdsRecorder::PrintActivityReadsAfterFirst() { state_->afterFirstRead = true; }

void AdsRecorder::CallListener(const Json& call) {
  if (!call.is_object()) throw ArgError("\"java\" must be an object with proxy, method and args");
  if (!call.contains("proxy") || !call["proxy"].is_string()) throw ArgError("\"java\" needs \"proxy\": \"Interface#n\"");
  if (!call.contains("method") || !call["method"].is_string()) throw ArgError("\"java\" needs a \"method\" name");
  // The lookup and all the argument building happen on the console's thread, before any Java
  // thread exists, so a bad line throws its ArgError straight to the caller.
  JObject proxy = state_->Find(call["proxy"].get<std::string>());
  if (!proxy.IsProxy()) throw ArgError("\"" + call["proxy"].get<std::string>() + "\" is not a listener proxy");
  std::vector<JValue> args;
  if (call.contains("args")) {
    if (!call["args"].is_array()) throw ArgError("\"args\" must be an array");
    for (const Json& arg : call["args"]) args.push_back(state_->FromJson(arg));
  }
  const std::string method = call["method"].get<std::string>();
  // From a thread of its own, as the Java SDK calls its listeners; the
  // console waits for the call to return before it reads the next line.
  // The runtime keeps a listener's failure from the calling Java thread and
  // only logs it; the log lines of that thread are watched meanwhile, so a
  // failed call prints its {"error"} line like any other bad line.
  struct Watch {
    std::mutex mutex;
    std::thread::id thread;
    std::string failure;
  };
  auto watch = std::make_shared<Watch>();
  bridge::Runtime& runtime = bridge::Runtime::Instance();
  runtime.SetLogSink([watch](bridge::LogLevel level, const std::string& line) {
    {
      std::lock_guard<std::mutex> lock(watch->mutex);
      // Only the first error from the listener's own thread is kept; errors logged meanwhile by
      // other threads go to stderr but do not fail this line.
      if (level == bridge::LogLevel::Error && std::this_thread::get_id() == watch->thread && watch->failure.empty()) {
        watch->failure = line;
      }
    }
    std::cerr << (level == bridge::LogLevel::Error ? "[bridge] error: " : "[bridge] ") << line << '\n';
  });
  std::thread java;
  {
    // Held while the thread starts: if the listener logs at once, the sink waits here until
    // watch->thread is set, and so the line is not taken for another thread's.
    std::lock_guard<std::mutex> lock(watch->mutex);
    // The references to proxy, method and args stay valid because the thread is joined before this
    // function returns.
    java = std::thread([&] { proxy.CallVoid(method, args); });
    watch->thread = java.get_id();
  }
  java.join();
  // The sink is removed before the failure is thrown, so it does not stay installed after a failed
  // call.
  runtime.SetLogSink({});
  std::lock_guard<std::mutex> lock(watch->mutex);
  if (!watch->failure.empty()) throw ArgError(watch->failure);
}

}  // namespace wire
