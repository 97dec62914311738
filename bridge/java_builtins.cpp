/*
 * Implements a small set of Java classes as lambdas registered with the runtime, with both map
 * classes sharing one registration. A map object's state is a MapEntries block, and its key-set
 * view holds that same block, so map and key-set handlers fetch the entries from `self` and work
 * on them under the block's own mutex. Arguments are read and converted before that lock is taken.
 * NewMap builds the same state directly, without running the registered constructor.
 */
#include "bridge/java_builtins.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "bridge/java_exception.h"
#include "bridge/jclass.h"
#include "bridge/runtime.h"

namespace bridge {

namespace {

// The entries of one map, shared by the map and its key-set views.
struct MapEntries {
  // Guards `entries`. One lock has to cover a whole find-and-change, or two threads putting the
  // same new key could both append it.
  std::mutex mutex;
  std::vector<std::pair<std::string, JValue>> entries;

  // Must be called with `mutex` held.
  std::vector<std::pair<std::string, JValue>>::iterator Find(const std::string& key) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == key; });
  }
};

// Returns a reference into `args`, so it lasts no longer than the argument list. The message
// counts from one: asking for index 1 of a one-element list reports "missing argument 2".
const JValue& Arg(const JArgs& args, std::size_t index, const char* method) {
  if (index >= args.size()) {
    throw JavaException(JavaException::IllegalArgument, std::string(method) + ": missing argument " +
                                                            std::to_string(index + 1));
  }
  return args[index];
}

// The returned pointer keeps the entries alive for the whole handler, even if the object's state
// is replaced meanwhile. An object made by JObject::Create without state never ran the
// constructor, hence the check.
std::shared_ptr<MapEntries> EntriesOf(const JObject& self) {
  auto entries = self.State<MapEntries>();
  if (!entries) throw JavaException(JavaException::NullPointer, self.ToString() + " has no entries");
  return entries;
}

// Overwriting keeps the entry's position and hands back the old value; a new key goes to the end
// and gives a null JValue.
JValue Put(MapEntries& map, const std::string& key, JValue value) {
  std::lock_guard<std::mutex> lock(map.mutex);
  auto it = map.Find(key);
  if (it == map.entries.end()) {
    map.entries.emplace_back(key, std::move(value));
    return JValue();
  }
  return std::exchange(it->second, std::move(value));
}

void RegisterMap(Runtime& runtime, const char* className) {
  runtime.RegisterClass(className)
      .Constructor([](const JObject& self, const JArgs&) { self.SetState(std::make_shared<MapEntries>()); })
      .Method("put", Returns::Object,
              [](const JObject& self, const JArgs& args) {
                return Put(*EntriesOf(self), Arg(args, 0, "put").AsString(), Arg(args, 1, "put"));
              })
      .Method("get", Returns::Object,
              [](const JObject& self, const JArgs& args) {
                auto map = EntriesOf(self);
                const std::string& key = Arg(args, 0, "get").AsString();
                std::lock_guard<std::mutex> lock(map->mutex);
                auto it = map->Find(key);
                // The value is copied out before the lock is released, so a concurrent "remove"
                // cannot take the entry away during the copy.
                return it == map->entries.end() ? JValue() : it->second;
              })
      .Method("containsKey", Returns::Bool,
              [](const JObject& self, const JArgs& args) {
                auto map = EntriesOf(self);
                const std::string& key = Arg(args, 0, "containsKey").AsString();
                std::lock_guard<std::mutex> lock(map->mutex);
                return JValue(map->Find(key) != map->entries.end());
              })
      .Method("remove", Returns::Object,
              [](const JObject& self, const JArgs& args) {
                auto map = EntriesOf(self);
                const std::string& key = Arg(args, 0, "remove").AsString();
                JValue previous;
                std::lock_guard<std::mutex> lock(map->mutex);
                auto it = map->Find(key);
                if (it != map->entries.end()) {
                  // Moved out first because erase destroys the entry; later entries shift down and
                  // keep their order.
                  previous = std::move(it->second);
                  map->entries.erase(it);
                }
                return previous;
              })
      .Method("size", Returns::Int,
              [](const JObject& self, const JArgs&) {
                auto map = EntriesOf(self);
                std::lock_guard<std::mutex> lock(map->mutex);
                return JValue(static_cast<int32_t>(map->entries.size()));
              })
      .Method("keySet", Returns::Object, [](const JObject& self, const JArgs&) {
        // The view shares the entries instead of copying them: later puts show up in it, and it
        // keeps working after the map object is gone.
        return JValue(JObject::Create(JavaBuiltins::KeySetClassName, EntriesOf(self)));
      });
}

void RegisterKeySet(Runtime& runtime) {
  runtime.RegisterClass(JavaBuiltins::KeySetClassName)
      .Method("size", Returns::Int,
              [](const JObject& self, const JArgs&) {
                auto map = EntriesOf(self);
                std::lock_guard<std::mutex> lock(map->mutex);
                return JValue(static_cast<int32_t>(map->entries.size()));
              })
      .Method("toArray", Returns::StringArray, [](const JObject& self, const JArgs& args) {
        std::vector<std::string> given = Arg(args, 0, "toArray").AsStringArray();
        auto map = EntriesOf(self);
        std::vector<std::string> keys;
        {
          std::lock_guard<std::mutex> lock(map->mutex);
          for (const auto& entry : map->entries) keys.push_back(entry.first);
        }
        // Java fills a large enough array and leaves the slots after the keys
        // (the first of them set to null, which is "" here).
        if (given.size() > keys.size()) {
          // With 2 keys and a given array of 4, slots 0 and 1 receive the keys, slot 2 is cleared
          // and slot 3 keeps its content.
          given.at(keys.size()).clear();
          std::copy(keys.begin(), keys.end(), given.begin());
          return JValue::StringArray(std::move(given));
        }
        // Also reached when both sizes are equal: the keys then fill the array exactly and there
        // is no slot left to clear.
        return JValue::StringArray(std::move(keys));
      });
}

void RegisterArray(Runtime& runtime) {
  runtime.RegisterClass(JavaBuiltins::ArrayClassName)
      .StaticMethod("newInstance", Returns::StringArray, [](const JArgs& args) {
        const JObject& classObject = Arg(args, 0, "newInstance").AsObject();
        int32_t size = Arg(args, 1, "newInstance").AsInt();
        auto elementClass = JClass::FromClassObject(classObject);
        if (!elementClass || elementClass->Name() != JavaBuiltins::StringClassName) {
          throw JavaException(JavaException::IllegalArgument, "only String arrays cross the bridge");
        }
        // Must come before the cast below, since -1 converted to std::size_t would be an enormous
        // length.
        if (size < 0) throw JavaException("java.lang.NegativeArraySizeException", std::to_string(size));
        return JValue::StringArray(std::vector<std::string>(static_cast<std::size_t>(size)));
      });
}

void RegisterClassClass(Runtime& runtime) {
  runtime.RegisterClass(JClass::ClassClassName).Method("getName", Returns::String, [](const JObject& self, const JArgs&) {
    auto named = JClass::FromClassObject(self);
    return named ? JValue(named->Name()) : JValue();
  });
}

}  // namespace

void JavaBuiltins::Register(Runtime& runtime) {
  RegisterClassClass(runtime);
  RegisterArray(runtime);
  RegisterMap(runtime, HashMapClassName);
  RegisterMap(runtime, LinkedHashMapClassName);
  RegisterKeySet(runtime);
}

// Entries (a, 1), (b, 2), (a, 3) give a map with a = 3 first and b = 2 second.
JObject JavaBuiltins::NewMap(const std::vector<std::pair<std::string, JValue>>& entries) {
  auto map = std::make_shared<MapEntries>();
  for (const auto& [key, value] : entries) Put(*map, key, value);
  return JObject::Create(HashMapClassName, map);
}

}  // namespace bridge
