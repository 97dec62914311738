// Wire operations of localization, the remote-config helper and the typed
// game configuration: the locale table, the "translations loaded" flag,
// auto-translated texts, and `FirebaseRemoteConfigHelper`.

#include <string>

#include "engine/app.h"
#include "engine/scene.h"
#include "engine/ui/text_label.h"
#include "engine/ui/ui_factory.h"
#include "sdk/callbacks/config_callbacks.h"
#include "sdk/live_ops/firebase_remote_config_helper.h"
#include "sdk/live_ops/localization_auto_translate.h"
#include "sdk/live_ops/localization_helper.h"
#include "script/wire_values.h"

namespace wire {
namespace {

using orvex::LocalizationAutoTranslate;

// Finds the component an operation works on by the name of its object. An unknown name and an
// object without the component give the same error. The reference points into the scene, so use it
// within the operation and do not keep it.
LocalizationAutoTranslate& Component(const OpCall& c) {
  const std::string name = c.RequiredText(0);
  engine::GameObject* object = engine::App::Current().GetScene().Find(name, true);
  LocalizationAutoTranslate* component = object ? object->GetComponent<LocalizationAutoTranslate>() : nullptr;
  if (component == nullptr) throw ArgError(c.name + ": no object \"" + name + "\" with a LocalizationAutoTranslate");
  return *component;
}

/// Reads one settings object of `LocalizationAutoTranslate.Create`.
void Configure(const OpCall& c, LocalizationAutoTranslate& component, const Json& settings) {
  // Checked before the loop, because the field lookups below need an object. An explicit null is
  // refused here as well.
  if (!settings.is_object()) throw ArgError("argument 1 of " + c.name + " must be an object of component fields");
  // Reads a string field by name. operator[] on a const JSON object requires the key to exist, so
  // call this only for the field the loop is currently on.
  auto text = [&](const char* field) -> std::string {
    const Json& v = settings[field];
    if (!v.is_string()) throw ArgError(std::string(field) + " of " + c.name + " must be a string");
    return v.get<std::string>();
  };
  // Fields are applied one by one and a bad one throws midway, leaving the earlier ones set.
  // Create copes with this by passing a local component that is dropped on an error.
  for (const auto& [field, value] : settings.items()) {
    if (field == "LocalizationKey") {
      component.LocalizationKey = text("LocalizationKey");
    } else if (field == "PrefixValue") {
      component.PrefixValue = text("PrefixValue");
    } else if (field == "SuffixValue") {
      component.SuffixValue = text("SuffixValue");
    } else if (field == "AllCaps") {
      if (!value.is_boolean()) throw ArgError("AllCaps of " + c.name + " must be true or false");
      component.AllCaps = value.get<bool>();
    } else if (field == "TranslateMode") {
      // By member name, or any number (a value outside the three keeps the text).
      if (value.is_number_integer()) {
        // The number is cast without checking it against the named modes, which lets a script set
        // a mode outside them on purpose.
        component.TranslateMode = static_cast<orvex::AutoTranslateMode>(value.get<int32_t>());
      } else if (auto mode = value.is_string() ? orvex::records::EnumFromString<orvex::AutoTranslateMode>(value.get<std::string>())
                                               : std::nullopt) {
        component.TranslateMode = *mode;
      } else {
        // Reached by an unknown name and by other JSON types. A fraction such as 1.5 also lands
        // here, since it is neither an integer nor a string.
        throw ArgError("TranslateMode of " + c.name + " must be Simple, ArgumentsList, Dictionary or a number");
      }
    } else if (field == "TranslateArguments") {
      // The value is written back to JSON text because the helper parses text. The type check is
      // left to that helper, unlike the fields above, which are checked here.
      component.TranslateArguments = orvex::JsonHelper::getObjectFromJson<std::vector<std::string>>(value.dump());
    } else if (field == "TranslateDictionary") {
      if (!value.is_array()) throw ArgError("TranslateDictionary of " + c.name + " must be an array of [key, value]");
      // Pairs are appended in the order given and repeated keys are kept: [["a","1"],["a","2"]]
      // adds two entries. An object could not express that, which is why an array is required.
      for (const Json& entry : value) {
        // The size is tested before the elements are read, because indexing a const array past its
        // end is undefined. The order of these conditions matters.
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string()) {
          throw ArgError("TranslateDictionary of " + c.name + " must be an array of [key, value] strings");
        }
        component.TranslateDictionary.push_back({entry[0].get<std::string>(), entry[1].get<std::string>()});
      }
    } else if (field != "active" && field != "withText") {
      // "active" and "withText" are let through because Create reads them itself. Other unknown
      // names are refused, so a misspelled field does not go unnoticed.
      throw ArgError(c.name + ": unknown field \"" + field + "\"");
    }
  }
}

const OpRegistration kLocalization({
    {"LocalizationHelper.Locales",
     [](const OpCall& c) {
       Json all = Json::object();
       for (const auto& [name, code] : orvex::LocalizationHelper::Locales::All()) all[std::string(name)] = code;
       c.Result(all);
     }},
    {"LocalizationHelper.isLocalizationAvailable",
     [](const OpCall& c) { c.Result(orvex::LocalizationHelper::isLocalizationAvailable); }},
    {"LocalizationHelper.TranslateAllAutoTranslateComponents",
     [](const OpCall&) { orvex::LocalizationHelper::TranslateAllAutoTranslateComponents(); }},
    // ["objectName", {fields..., "active": bool, "withText": bool}]: a UI
    // object with a text label (unless "withText" is false) and the
    // component, configured before it wakes (so it translates at once when
    // translations are loaded). Prints the label's text.
    {"LocalizationAutoTranslate.Create",
     [](const OpCall& c) {
       const std::string name = c.RequiredText(0);
       // Stands in for a missing second argument, which Arg would return as null and Configure
       // would refuse. It is static because settings is a reference and has to point at something
       // that lasts. So ["x"] is accepted while ["x", null] raises an error.
       static const Json kNoSettings = Json::object();
       const Json& settings = c.Count() > 1 ? c.Arg(1) : kNoSettings;
       // value() throws the JSON library's own type error on anything but an object. The is_object
       // test avoids that here and leaves Configure to report the problem as an ArgError.
       const bool withText = !settings.is_object() || settings.value("withText", true);
       const bool active = !settings.is_object() || settings.value("active", true);
       engine::GameObject& object =
           engine::UiFactory::CreateRect(nullptr, name, engine::UiLayout::At({0.5f, 0.5f}, {0, 0}, {600, 60}));
       // Switched off before the components are added, so that they wake in the last step, when
       // the label and the settings are both in place.
       object.SetActive(false);
       try {
         // The settings go into a local component first and are attached as a finished whole. The
         // label is added before the component, so it is already there when the component wakes
         // and looks for text to set.
         LocalizationAutoTranslate component;
         Configure(c, component, settings);
         if (withText) object.AddComponent<engine::TextLabel>();
         object.AddComponent<LocalizationAutoTranslate>(component);
       } catch (...) {
         // The object is already in the scene at this point, so a refused setting must remove it
         // again. Otherwise a failed line would leave an empty object that later lookups by name
         // could find. The rethrow keeps the original error for the caller.
         engine::App::Current().GetScene().Destroy(object);
         throw;
       }
       // This is the step that wakes the components. With "active" false the object stays off and
       // the component keeps waiting.
       object.SetActive(active);
     }},
    {"LocalizationAutoTranslate.TranslateTextComponent", [](const OpCall& c) { Component(c).TranslateTextComponent(); }},
    {"LocalizationAutoTranslate.LocalizationValue", [](const OpCall& c) { c.Result(Component(c).LocalizationValue); }},
});

// The getters pass arguments 0 and 1 on as optional text, so a missing or null argument reaches
// the helper as an absent value and not as an empty string.
const OpRegistration kRemoteConfig({
    {"FirebaseRemoteConfigHelper.RequestRemoteConfig",
     [](const OpCall& c) { Sdk().GetFirebaseRemoteConfig().RequestRemoteConfig(c.Long(0)); }},
    {"FirebaseRemoteConfigHelper.SetDefaults",
     [](const OpCall& c) {
       const Json& values = c.Arg(0);
       if (!values.is_object()) throw ArgError("argument 0 of " + c.name + " must be an object of defaults");
       orvex::FirebaseRemoteConfigHelper::Values defaults;
       // The object is gathered completely before the single SetDefaults call, so the helper
       // receives the defaults as one set. An empty object passes an empty set, while null is
       // refused above.
       for (const auto& [key, value] : values.items()) defaults[key] = value;
       Sdk().GetFirebaseRemoteConfig().SetDefaults(defaults);
     }},
    {"FirebaseRemoteConfigHelper.GetBoolean",
     [](const OpCall& c) { c.Result(Sdk().GetFirebaseRemoteConfig().GetBoolean(c.Text(0), c.Text(1))); }},
    {"FirebaseRemoteConfigHelper.GetDouble",
     [](const OpCall& c) { c.Result(Sdk().GetFirebaseRemoteConfig().GetDouble(c.Text(0), c.Text(1))); }},
    {"FirebaseRemoteConfigHelper.GetLong",
     [](const OpCall& c) { c.Result(Sdk().GetFirebaseRemoteConfig().GetLong(c.Text(0), c.Text(1))); }},
    {"FirebaseRemoteConfigHelper.GetString",
     [](const OpCall& c) { c.Result(ToJson(Sdk().GetFirebaseRemoteConfig().GetString(c.Text(0), c.Text(1)))); }},
    {"FirebaseRemoteConfigHelper.GetDictionary",
     [](const OpCall& c) { c.Result(ToJson(Sdk().GetFirebaseRemoteConfig().GetDictionary(c.Text(0), c.Text(1)))); }},
    // The game configuration without the SDK sections, read as a JSON value.
    {"ConfigCallbacks.GetConfig", [](const OpCall& c) { c.Result(orvex::ConfigCallbacks::GetConfig<Json>()); }},
});

}  // namespace
}  // namespace wire
