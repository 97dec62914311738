#pragma once
// The host's content: the JSON files of the content folder, checked when
// they are loaded (a malformed file or member is a HostError naming the file
// and the member), then read-only. content/README.md describes the files.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class Content {
 public:
  Content(Content&&) = default;
  Content& operator=(Content&&) = default;
  Content(const Content&) = delete;
  Content& operator=(const Content&) = delete;

  /// Loads and checks every content file of `dir`.
  static Content Load(const std::filesystem::path& dir);
  /// Reads and checks the text of the content file `name` (without ".json")
  /// as Load does; `file` names it in the HostError of a refusal.
  static nlohmann::json ReadDocument(const std::string& name, const std::string& text, const std::string& file);

  /// A document by file name without ".json"; a JSON null when unknown.
  const nlohmann::json& Document(const std::string& name) const;
  const std::filesystem::path& Folder() const { return folder_; }

  // catalogue lookups (nullptr when absent)
  const nlohmann::json* Currency(int64_t id) const;
  const nlohmann::json* Item(int64_t id) const;
  const nlohmann::json* Bundle(int64_t id) const;
  const nlohmann::json& Currencies() const { return Document("catalogue")["currencies"]; }
  const nlohmann::json& Items() const { return Document("catalogue")["items"]; }

  const nlohmann::json* Mission(const std::string& id) const;
  const nlohmann::json* Container(const std::string& id) const;
  const nlohmann::json* TieredEvent(int64_t id) const;
  const nlohmann::json* Promotion(int64_t id) const;
  const nlohmann::json* SplashScreen(const std::string& type) const;
  const nlohmann::json* RewardToken(const std::string& token) const;
  const nlohmann::json* LocalizationTable(const std::string& locale) const;

  /// A live event (tiered event) as it stands at `now` (unix seconds): one
  /// with "schedule": "weekly" restarts every Monday at 00:00 local time, and
  /// its "startDate" and "endDate" become those of the week that holds `now`
  /// (the series starts at its own "startDate" and stops at its "endDate"
  /// when it has one). Any other event is returned as it is.
  static nlohmann::json Scheduled(const nlohmann::json& event, int64_t now);

  /// File names (without ".json") every content folder holds.
  static const std::vector<std::string>& FileNames();

 private:
  Content() = default;
  std::filesystem::path folder_;
  std::map<std::string, nlohmann::json> documents_;
  std::map<int64_t, const nlohmann::json*> currencies_, items_, bundles_, tiered_, promotions_;
  std::map<std::string, const nlohmann::json*> missions_, containers_, splash_, tokens_;
  void Index();
};

/// The content folder of this checkout or installation: $SKYHOP_CONTENT_DIR,
/// else "content" beside the executable or one of its parents, else the
/// source checkout's.
std::filesystem::path DefaultContentDir();

}  // namespace host
