/*
 * Posts the task to the screen layer's main-thread queue, testing the liveness token when the task
 * runs, not when it is posted.
 */
#include "host/sign_in/next_frame.h"

#include <utility>

#include "host/native_sdk/screens/main_thread_queue.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::sign_in {

void NextFrame(engine::App& app, const std::weak_ptr<void>& alive, std::function<void()> task) {
  screens::ScreenLayer::Of(app).Queue()->Post([alive, task = std::move(task)] {
    if (!alive.expired() && task) task();
  });
}

}  // namespace host::sign_in
