/*
 * Pages through the sorted event names on seven buttons and mirrors matching SDK log lines in a
 * text console. The constructor sorts the names once; after that currentPage and pageSize decide
 * what each button shows, and configureButtons must run after a page change to bring the widgets
 * in line. A press goes from button index to name to enum value and then to FireEvent. Log lines
 * arrive through HandleLog, which writes at once on the main thread and otherwise queues them for
 * Update.
 */
#include "debug/debug_panel_controller.h"

#include <algorithm>
#include <cctype>

#include "engine/game_object.h"
#include "engine/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"

namespace skyhop {

namespace {

// The unsigned char parameters matter: std::tolower is undefined for most negative values, which a
// plain char can hold. Names that differ only in case count as equal here.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) < std::tolower(y);
  });
}

// rfind with start position 0 can match only at index 0, so the rest of a long line is not
// searched.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void SetLabel(engine::Button* button, const std::string& text) {
  if (button == nullptr) return;
  // The caption is the button's first label.
  if (auto* label = button->GetGameObject().GetComponentInChildren<engine::TextLabel>(true)) label->text = text;
}

}  // namespace

const std::array<const char*, DebugPanelController::kEventCount>& DebugPanelController::EnumEventNames() {
  static const std::array<const char*, kEventCount> names{
      "notificationSent", "notificationReceived", "notificationOpened", "notificationDismissed",
      "milestoneAchieved", "levelStart", "levelComplete", "levelFailed", "levelUp", "equip", "upgrade",
      "levelCreate", "levelDownload", "levelRate", "endlessModeStart", "endlessModeEnd", "playerDies",
      "tutorialComplete", "tutorialSkipped", "register", "share", "invite", "levelAppeared", "levelDiscarded",
      "errorShown", "timeElapLoad", "timeoutDetected", "objectStateChanged", "uiElementClicked", "sendGift",
      "levelTimeOut", "dialogueChosen", "friendAdded", "gameObjectInteraction", "gameResult", "itemCrafted",
      "itemCreated", "itemUpdated", "deckUpdated", "matchComplete", "matchLost", "matchTie", "matchWon",
      "pawnMoved", "playerLeagueChanged", "timedAction", "transitionToMenu", "transitionToGame"};
  return names;
}

// The index doubles as the enum value, so the name table and enumEvents must keep the same order.
// Position also ties the text "register" to register_, whose spelling differs.
std::optional<enumEvents> DebugPanelController::EnumEventOf(const std::string& name) {
  const auto& names = EnumEventNames();
  for (int32_t i = 0; i < kEventCount; ++i) {
    if (name == names[static_cast<size_t>(i)]) return static_cast<enumEvents>(i);
  }
  return std::nullopt;
}

DebugPanelController::DebugPanelController() {
  enumEventsOrdered.assign(EnumEventNames().begin(), EnumEventNames().end());
  std::stable_sort(enumEventsOrdered.begin(), enumEventsOrdered.end(), LessIgnoringCase);
  amountOfEvents = static_cast<int32_t>(enumEventsOrdered.size());
}

void DebugPanelController::configureButtons() {
  for (int32_t k = 0; k < static_cast<int32_t>(eventButtons.size()); ++k) {
    engine::Button* button = eventButtons[static_cast<size_t>(k)].Get();
    if (button == nullptr) continue;
    button->GetGameObject().SetActive(isButtonVisible(k));
    SetLabel(button, getEnumNameForButton(k));
  }
  const bool canGoUp = currentPage > 1;
  // With 48 events and 7 per page, page 6 gives 42 < 48 and can go down; page 7 gives 49 and
  // cannot.
  const bool canGoDown = pageSize * currentPage < amountOfEvents;
  SetLabel(eventBtnUp.Get(), canGoUp ? "^" : "");
  SetLabel(eventBtnDown.Get(), canGoDown ? "^" : "");
  // A paging button that cannot page looks disabled.
  if (engine::Button* up = eventBtnUp.Get()) up->interactable = canGoUp;
  if (engine::Button* down = eventBtnDown.Get()) down->interactable = canGoDown;
  if (engine::TextLabel* page = pageText.Get()) {
    // Rounds up so that a partly filled last page counts: (48 + 6) / 7 = 7. The check on pageSize
    // avoids a division by zero.
    const int32_t pages = pageSize > 0 ? (amountOfEvents + pageSize - 1) / pageSize : 1;
    page->text = "Page " + std::to_string(currentPage) + " / " + std::to_string(pages);
  }
}

bool DebugPanelController::isButtonVisible(int32_t btnIndex) const {
  // Pages count from 1, buttons from 0. On page 7, button 5 maps to 42 + 5 = 47, the last event,
  // while button 6 maps to 48 and is hidden.
  const int32_t index = pageSize * (currentPage - 1) + btnIndex;
  return index >= 0 && index < amountOfEvents;
}

std::string DebugPanelController::getEnumNameForButton(int32_t btnIndex) const {
  if (!isButtonVisible(btnIndex)) return "";
  return enumEventsOrdered[static_cast<size_t>(pageSize * (currentPage - 1) + btnIndex)];
}

void DebugPanelController::eventBtnUpClick() {
  if (currentPage > 1) --currentPage;
  configureButtons();
}

void DebugPanelController::eventBtnDownClick() {
  if (currentPage * pageSize < amountOfEvents) ++currentPage;
  configureButtons();
}

void DebugPanelController::eventBtnClick(int32_t btnIndex) {
  const std::string name = getEnumNameForButton(btnIndex);
  if (name.empty()) return;
  if (std::optional<enumEvents> event = EnumEventOf(name)) FireEvent(*event);
}

void DebugPanelController::HandleLog(const std::string& message, const std::string&, engine::LogLevel) {
  if (!StartsWith(message, kSendPrefix) && !StartsWith(message, kResponsePrefix)) return;
  if (std::this_thread::get_id() == mainThread_) {
    ApplyLog(message);
    return;
  }
  // The label belongs to the main thread: lines from other threads wait for the next frame.
  std::lock_guard lock(pendingMutex_);
  pending_.push_back(message);
}

void DebugPanelController::ApplyLog(const std::string& message) {
  engine::TextLabel* console = debugConsoleText.Get();
  if (console == nullptr) return;
  if (StartsWith(message, kSendPrefix)) {
    console->text = message;
  } else if (StartsWith(message, kResponsePrefix)) {
    console->text += "\r\n\r\n" + message;
  }
}

void DebugPanelController::OnEnable() {
  // Set before subscribing, because HandleLog compares against it as soon as lines arrive.
  mainThread_ = std::this_thread::get_id();
  // Removing first keeps a single subscription if the panel is enabled twice in a row.
  engine::Log::MessageReceived().Remove(this, &DebugPanelController::HandleLog);
  engine::Log::MessageReceived().Add(this, &DebugPanelController::HandleLog);
  configureButtons();
}

void DebugPanelController::OnDisable() { engine::Log::MessageReceived().Remove(this, &DebugPanelController::HandleLog); }

void DebugPanelController::Update() {
  std::vector<std::string> lines;
  {
    std::lock_guard lock(pendingMutex_);
    // Swapping empties the queue and lets the lock go before any label work, so logging threads
    // wait only briefly.
    lines.swap(pending_);
  }
  for (const std::string& line : lines) ApplyLog(line);
}

}  // namespace skyhop
