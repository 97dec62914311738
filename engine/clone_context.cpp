/*
 * Looks up the copy recorded for an object or component and hands back the original when there is
 * none, so copies must be recorded before references to them are mapped.
 */
#include "engine/clone_context.h"

namespace engine {

GameObject* CloneContext::Map(GameObject* original) const {
  auto it = objects_.find(original);
  return it == objects_.end() ? original : it->second;
}

Component* CloneContext::MapComponent(Component* original) const {
  auto it = components_.find(original);
  return it == components_.end() ? original : it->second;
}

}  // namespace engine
