/*
 * Builds comparable stamps from file metadata and judges, with times in one shared nanosecond
 * unit, whether a stamp's last change lies far enough back.
 */
#include "analysis/file_stamp.h"

#include <sys/stat.h>

#include <ctime>

namespace tagloom::analysis {

FileStamp stampOf(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links, so a link to a regular file gets its target's stamp; directories
  // and failed calls give the default stamp.
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  auto ns = [](const timespec& t) { return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; };
  return {true,
          static_cast<std::uint64_t>(st.st_dev),
          static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          ns(st.st_mtim),
          ns(st.st_ctim)};
}

std::int64_t wallClockNow() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

bool settled(const FileStamp& stamp, std::int64_t takenAt, std::int64_t settleTime) {
  return !stamp.exists || takenAt - stamp.changed >= settleTime;
}

}  // namespace tagloom::analysis
