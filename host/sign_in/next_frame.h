#pragma once
// NextFrame: runs a sign-in service's answer on the main thread in the next
// frame, as a platform service answers after the call that asked has
// returned. `alive` is the service's liveness token: an answer whose service
// is gone by then is dropped.

#include <functional>
#include <memory>

namespace engine {
class App;
}

namespace host::sign_in {

void NextFrame(engine::App& app, const std::weak_ptr<void>& alive, std::function<void()> task);

}  // namespace host::sign_in
