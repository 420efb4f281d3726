#include "base/rewrite_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>

#include "base/errors.h"
#include "base/file_io.h"
#include "base/posix_fd.h"

namespace tagloom::journal {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kHeader = "Tagloom rewrite record 1\n";

std::uint64_t checkOf(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

std::string number(std::uint64_t value) { return std::to_string(value); }

Error damaged() { return Error("запись о перезаписи файла повреждена"); }

// Reads "<name> <a> <b>\n" (or one number) from `at` on.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes), at_(kHeader.size()) {}
  std::string_view line() {
    const std::size_t end = bytes_.find('\n', at_);
    if (end == std::string_view::npos) throw damaged();
    std::string_view l = bytes_.substr(at_, end - at_);
    at_ = end + 1;
    return l;
  }
  std::string_view take(std::size_t length) {
    if (length > bytes_.size() - at_ || bytes_.size() - at_ - length < 1 ||
        bytes_[at_ + length] != '\n')
      throw damaged();
    std::string_view v = bytes_.substr(at_, length);
    at_ += length + 1;
    return v;
  }
  std::size_t offset() const { return at_; }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_;
};

// "<name> n1 n2 ...": the numbers, as many as `out` holds.
template <std::size_t N>
void numbers(std::string_view line, std::string_view name, std::uint64_t (&out)[N]) {
  if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ' ')
    throw damaged();
  const char* p = line.data() + name.size() + 1;
  const char* end = line.data() + line.size();
  for (std::size_t i = 0; i < N; ++i) {
    auto [next, ec] = std::from_chars(p, end, out[i], 16);
    if (ec != std::errc() || next == p) throw damaged();
    p = next;
    if (i + 1 < N) {
      if (p == end || *p != ' ') throw damaged();
      ++p;
    }
  }
  if (p != end) throw damaged();
}

std::string hex(std::uint64_t value) {
  char digits[17] = {};
  auto [end, ec] = std::to_chars(digits, digits + 16, value, 16);
  return std::string(digits, end);
}

// Puts the backup's contents back over the file, in place: 0 or errno.
int putBack(int backup, std::uint64_t size, const std::string& page) {
  posix::Fd file{::open(page.c_str(), O_WRONLY | O_CLOEXEC)};
  if (file.fd < 0) return errno;
  off_t copied = 0;
  if (int err = posix::copyContents(backup, file.fd, &copied)) return err;
  if (std::uint64_t(copied) != size) return EIO;
  if (::ftruncate(file.fd, off_t(size)) != 0) return errno;
  if (::fsync(file.fd) != 0) return errno;
  return file.close();
}

// True when another process holds the lock a rewrite under way keeps on its backup.
bool lockedByALiveOwner(int fd) {
  return ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

// Mends the file one record names; the record and backup go once the file is whole.
Mend mendOne(const std::string& record, const std::string& backupPath, bool& skip) {
  Mend mend;
  mend.backup = backupPath;
  posix::Fd backup{::open(backupPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
  if (backup.fd >= 0 && lockedByALiveOwner(backup.fd)) {
    skip = true;
    return mend;
  }
  Entry entry;
  try {
    entry = parse(readFileBytes(record));
  } catch (const Error& e) {
    mend.page = record;
    mend.problem = e.what();
    return mend;
  }
  mend.page = entry.page;
  if (backup.fd < 0) {
    mend.problem = std::string("резервной копии нет: ") + std::strerror(errno);
    return mend;
  }
  std::uint64_t size = 0, hash = 0;
  if (int err = posix::hashContents(backup.fd, &size, &hash)) {
    mend.problem = std::strerror(err);
    return mend;
  }
  if (size != entry.oldSize || hash != entry.oldHash) {
    mend.problem = "резервная копия не совпадает с прежним содержимым";
    return mend;
  }
  posix::Fd page{::open(entry.page.c_str(), O_RDONLY | O_CLOEXEC)};
  std::uint64_t pageSize = 0, pageHash = 0;
  if (page.fd < 0 || posix::hashContents(page.fd, &pageSize, &pageHash) != 0) {
    mend.problem = std::string("страницу нельзя прочитать: ") + std::strerror(errno);
    return mend;
  }
  if (pageSize == entry.newSize && pageHash == entry.newHash) {
    mend.outcome = Mend::Outcome::LeftNew;
  } else if (pageSize == entry.oldSize && pageHash == entry.oldHash) {
    mend.outcome = Mend::Outcome::Untouched;
  } else if (int err = putBack(backup.fd, entry.oldSize, entry.page)) {
    mend.problem = std::strerror(err);
    return mend;
  } else {
    mend.outcome = Mend::Outcome::PutBack;
  }
  // The record first: a backup without one is only ever removed.
  ::unlink(record.c_str());
  ::unlink(backupPath.c_str());
  mend.backup.clear();
  return mend;
}

}  // namespace

std::string toBytes(const Entry& e) {
  std::string out(kHeader);
  out += "page " + number(e.page.size()) + "\n" + e.page + "\n";
  out += "old " + hex(e.oldSize) + " " + hex(e.oldHash) + "\n";
  out += "new " + hex(e.newSize) + " " + hex(e.newHash) + "\n";
  out += "check " + hex(checkOf(out)) + "\n";
  return out;
}

Entry parse(std::string_view bytes) {
  if (!bytes.starts_with(kHeader)) throw damaged();
  LineReader r(bytes);
  Entry e;
  const std::string_view pageLine = r.line();
  if (!pageLine.starts_with("page ")) throw damaged();
  std::size_t length = 0;
  auto [end, ec] = std::from_chars(pageLine.data() + 5, pageLine.data() + pageLine.size(), length);
  if (ec != std::errc() || end != pageLine.data() + pageLine.size()) throw damaged();
  e.page = r.take(length);
  std::uint64_t old[2], fresh[2], check[1];
  numbers(r.line(), "old", old);
  numbers(r.line(), "new", fresh);
  const std::size_t checked = r.offset();
  numbers(r.line(), "check", check);
  if (!r.atEnd() || check[0] != checkOf(bytes.substr(0, checked)) || e.page.empty())
    throw damaged();
  e.oldSize = old[0], e.oldHash = old[1], e.newSize = fresh[0], e.newHash = fresh[1];
  return e;
}

std::vector<Mend> mendInterruptedRewrites(const std::string& folder) {
  std::vector<Mend> mends;
  std::vector<std::string> records, backups;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with('.')) continue;
    if (name.ends_with(kRecordSuffix)) records.push_back(it->path().string());
    if (name.ends_with(kBackupSuffix)) backups.push_back(it->path().string());
  }
  for (const std::string& record : records) {
    const std::string backup = record.substr(0, record.size() - kRecordSuffix.size());
    bool skip = false;
    Mend mend = mendOne(record, backup, skip);
    if (!skip) mends.push_back(std::move(mend));
  }
  // A backup without a record: the file was never touched.
  for (const std::string& backup : backups) {
    if (fs::exists(backup + std::string(kRecordSuffix), ec)) continue;
    posix::Fd fd{::open(backup.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    if (fd.fd >= 0 && !lockedByALiveOwner(fd.fd)) ::unlink(backup.c_str());
  }
  return mends;
}

std::string describe(const Mend& m) {
  const std::string page = "«" + m.page + "»";
  switch (m.outcome) {
    case Mend::Outcome::Untouched:
      return "Сохранение страницы " + page + " было прервано до записи: страница осталась прежней.";
    case Mend::Outcome::PutBack:
      return "Сохранение страницы " + page +
             " было прервано на середине записи: страница возвращена к содержимому до "
             "сохранения.";
    case Mend::Outcome::LeftNew:
      return "Сохранение страницы " + page +
             " было прервано после записи: страница записана полностью.";
    case Mend::Outcome::Failed:
      break;
  }
  return "Сохранение страницы " + page + " было прервано, и страницу не удалось восстановить (" +
         m.problem + "). Её прежнее содержимое сохранено в «" + m.backup + "».";
}

}  // namespace tagloom::journal
