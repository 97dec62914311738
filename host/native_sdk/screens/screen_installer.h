#pragma once
// The host's screens as native-method handlers: InstallScreens registers,
// for every native method that shows something, a handler that opens the
// screen on the main thread and answers with the messages its buttons send.
// docs/host-screens.md lists the screens, their object names and messages.
//
//   host::HostOptions options;
//   options.screens = host::screens::InstallScreens;
//
// All handlers run on the main thread (RunsOn::MainThread). Screens that
// were answered before (privacy policy accepted, age gate passed, permission
// granted or refused for good) answer at once without showing anything.

namespace host {
class NativeMethods;
}

namespace host::screens {

/// Registers every screen handler (a host::ScreenInstaller).
void InstallScreens(host::NativeMethods& methods);
/// The native dialogs, consent, age gate, permission and app settings.
void InstallDialogHandlers(host::NativeMethods& methods);
/// Daily bonus, splash screens and the wheel, tiered events, app rate, help
/// centre and promotions.
void InstallLiveOpsHandlers(host::NativeMethods& methods);

}  // namespace host::screens
