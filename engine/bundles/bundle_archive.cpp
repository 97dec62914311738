/*
 * Reads and writes zip archives held in memory through libzip. Open parses the buffer into one
 * read-only handle, which EntryNames and Read then share. Read finds an entry by its exact path,
 * turns away links, folders and oversized entries before unpacking, and hands out bytes only once
 * the whole stream has been checked. The two free functions judge the text of a path or name and
 * touch no archive. On the writing side, Add and AddLink only queue entries; Finish builds the
 * archive from the queue in one go and throws if libzip fails.
 */
#include "engine/bundles/bundle_archive.h"

#include <sys/stat.h>
#include <zip.h>

#include <stdexcept>

namespace engine {

// Owns the libzip handle and keeps libzip's types out of the header. It discards rather than
// closes, since a read-only archive has nothing to write back. The handle reads from bytes_, which
// is declared before zip_ and so is destroyed after it.
struct BundleArchive::Zip {
  zip_t* archive = nullptr;
  ~Zip() {
    if (archive != nullptr) zip_discard(archive);
  }
};

std::unique_ptr<BundleArchive> BundleArchive::Open(std::vector<uint8_t> bytes, std::string* error) {
  auto set = [&](std::string text) {
    if (error) *error = std::move(text);
  };
  if (bytes.empty()) {
    set("not a zip archive (empty)");
    return nullptr;
  }
  std::unique_ptr<BundleArchive> out(new BundleArchive());
  // The bytes move into the object before the source is made, because the source only borrows them
  // (the 0 means libzip does not free them). They must stay put as long as the archive is open.
  out->bytes_ = std::move(bytes);
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(out->bytes_.data(), out->bytes_.size(), 0, &zipError);
  if (source == nullptr) {
    set(std::string("not a zip archive: ") + zip_error_strerror(&zipError));
    zip_error_fini(&zipError);
    return nullptr;
  }
  // ZIP_CHECKCONS makes the open fail when the zip's directory and entries disagree. On success
  // the archive owns the source; on failure it is still ours, hence the zip_source_free below.
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
  if (archive == nullptr) {
    set(std::string("not a zip archive: ") + zip_error_strerror(&zipError));
    zip_error_fini(&zipError);
    zip_source_free(source);
    return nullptr;
  }
  zip_error_fini(&zipError);
  out->zip_ = std::make_unique<Zip>();
  out->zip_->archive = archive;
  return out;
}

BundleArchive::~BundleArchive() = default;

std::vector<std::string> BundleArchive::EntryNames() const {
  std::vector<std::string> names;
  const zip_int64_t count = zip_get_num_entries(zip_->archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    // Raw names are the stored bytes without charset conversion. Read looks names up with the same
    // flag, so a name listed here finds its entry.
    const char* name = zip_get_name(zip_->archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (name != nullptr) names.emplace_back(name);
  }
  return names;
}

std::optional<std::vector<uint8_t>> BundleArchive::Read(std::string_view path, std::size_t maxBytes,
                                                        std::string* error) const {
  auto fail = [&](std::string text) -> std::optional<std::vector<uint8_t>> {
    if (error) *error = std::move(text);
    return std::nullopt;
  };
  const std::string name(path);
  const zip_int64_t index = zip_name_locate(zip_->archive, name.c_str(), ZIP_FL_ENC_RAW);
  if (index < 0) return fail("no entry \"" + name + "\"");
  const auto at = static_cast<zip_uint64_t>(index);
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(zip_->archive, at, 0, &opsys, &attributes) == 0 &&
      opsys == ZIP_OPSYS_UNIX) {
    // Unix zips keep the file mode in the upper 16 bits: 0xA1FF0000 gives 0xA1FF, a link with mode
    // 0777. Entries from other systems skip this test and are recognised as folders only by the
    // trailing slash below.
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    if (S_ISLNK(mode)) return fail("entry \"" + name + "\" is a link");
    if (S_ISDIR(mode)) return fail("entry \"" + name + "\" is a folder");
  }
  if (!name.empty() && name.back() == '/') return fail("entry \"" + name + "\" is a folder");
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(zip_->archive, at, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
    return fail("entry \"" + name + "\" cannot be read");
  }
  // Checked against the announced size, before anything is allocated. An entry of exactly maxBytes
  // passes.
  if (stat.size > maxBytes) {
    return fail("entry \"" + name + "\" is larger than the limit of " + std::to_string(maxBytes) + " bytes");
  }
  zip_file_t* file = zip_fopen_index(zip_->archive, at, 0);
  if (file == nullptr) return fail("entry \"" + name + "\" cannot be opened: " + zip_strerror(zip_->archive));
  std::vector<uint8_t> data(static_cast<std::size_t>(stat.size));
  zip_int64_t total = 0;
  // zip_fread may return less than asked for. An error or an early end leaves total short, which
  // is reported as damage below.
  while (static_cast<zip_uint64_t>(total) < stat.size) {
    const zip_int64_t got = zip_fread(file, data.data() + total, stat.size - static_cast<zip_uint64_t>(total));
    if (got <= 0) break;
    total += got;
  }
  // One more read: the CRC is checked when the end is reached; a longer
  // stream than announced is damage too.
  uint8_t extra = 0;
  // Only 0, a clean end, is accepted. If 10 bytes were announced and the stream holds 12, total is
  // 10 but this read returns 1, so the entry is refused.
  const zip_int64_t after = static_cast<zip_uint64_t>(total) == stat.size ? zip_fread(file, &extra, 1) : -1;
  // Copied before zip_fclose, which frees the handle the text belongs to.
  std::string fileError = zip_file_strerror(file);
  zip_fclose(file);
  if (static_cast<zip_uint64_t>(total) != stat.size || after != 0) {
    return fail("entry \"" + name + "\" is damaged: " + fileError);
  }
  return data;
}

bool EntryPathIsSafe(std::string_view path) {
  if (path.empty() || path.size() > 255) return false;
  if (path.front() == '/') return false;
  for (char c : path) {
    // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
    // be refused as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '\\' || c == ':') return false;
  }
  std::size_t start = 0;
  // The <= lets a trailing slash be seen: in "a/" the second round starts at 2, the path's size,
  // and finds an empty segment. For "a/b" start ends at 4, past the size of 3, and the loop stops.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    start = end + 1;
  }
  return true;
}

// Unlike a path, a name may contain ':' and any dots, as long as it is not just "." or "..".
bool AssetNameIsSafe(std::string_view name) {
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '/' || c == '\\') return false;
  }
  return true;
}

BundleWriter::BundleWriter() = default;
BundleWriter::~BundleWriter() = default;

void BundleWriter::Add(std::string path, std::vector<uint8_t> bytes) {
  entries_.push_back({std::move(path), std::move(bytes), false});
}

void BundleWriter::Add(std::string path, std::string_view text) {
  entries_.push_back({std::move(path), std::vector<uint8_t>(text.begin(), text.end()), false});
}

// The target text is stored as the entry's content; the link flag makes Finish mark the entry as a
// link.
void BundleWriter::AddLink(std::string path, std::string target) {
  entries_.push_back({std::move(path), std::vector<uint8_t>(target.begin(), target.end()), true});
}

std::vector<uint8_t> BundleWriter::Finish() {
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
  if (target == nullptr) throw std::runtime_error("libzip: cannot create a buffer");
  // Closing the archive drops its reference to the buffer. This extra one keeps the buffer alive
  // so the result can be read afterwards.
  zip_source_keep(target);
  zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zipError);
  if (archive == nullptr) {
    zip_source_free(target);
    throw std::runtime_error(std::string("libzip: ") + zip_error_strerror(&zipError));
  }
  for (const Entry& entry : entries_) {
    // Borrows the entry's bytes, which libzip reads only in zip_close, so entries_ must not change
    // before then.
    zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    // With ZIP_FL_OVERWRITE, a later entry with the same path replaces the earlier one instead of
    // failing.
    const zip_int64_t index =
        data == nullptr ? -1 : zip_file_add(archive, entry.path.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      if (data != nullptr) zip_source_free(data);
      zip_discard(archive);
      zip_source_free(target);
      throw std::runtime_error("libzip: cannot add \"" + entry.path + "\"");
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // 2020-01-01: a fixed time, so the archive bytes do not depend on when it was made.
    zip_file_set_mtime(archive, at, 1577836800, 0);
    // The reverse of the shift in Read: a regular file becomes 0x81A4 << 16.
    const mode_t mode = entry.link ? (S_IFLNK | 0777) : (S_IFREG | 0644);
    zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(mode) << 16);
    if (entry.link) zip_set_file_compression(archive, at, ZIP_CM_STORE, 0);
  }
  // The archive is really written here. A failed close leaves the handle open, so it still has to
  // be discarded.
  if (zip_close(archive) != 0) {
    std::string what = zip_strerror(archive);
    zip_discard(archive);
    zip_source_free(target);
    throw std::runtime_error("libzip: " + what);
  }
  std::vector<uint8_t> out;
  if (zip_source_open(target) == 0) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(target, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
      out.resize(static_cast<std::size_t>(stat.size));
      const zip_int64_t got = zip_source_read(target, out.data(), stat.size);
      if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size) out.clear();
    }
    zip_source_close(target);
  }
  zip_source_free(target);
  // A failed open, stat or read above leaves `out` empty, so this one check covers them all.
  if (out.empty()) throw std::runtime_error("libzip: cannot read the finished archive");
  return out;
}

}  // namespace engine
