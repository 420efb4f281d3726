/*
 * Tries loadsOffline scheme by scheme; the near misses, such as "files" and "fil" beside "file",
 * and the empty scheme show that the whole name has to match, not just a part of it.
 */
#include "preview/offline_rule.h"

#include <gtest/gtest.h>

using tagloom::preview::loadsOffline;

TEST(OfflineRule, OnlyAddressesServedWithoutTheNetworkLoad) {
  struct Case {
    const char* scheme;
    bool loads;
  } cases[] = {
      {"file", true},
      {"about", true},
      {"data", true},
      {"blob", true},
      {"tagloom-preview", true},
      {"tagloom-previews", false},
      {"http", false},
      {"https", false},
      {"ftp", false},
      {"ws", false},
      {"wss", false},
      {"", false},
      {"files", false},
      {"fil", false},
  };
  for (const auto& c : cases) EXPECT_EQ(loadsOffline(c.scheme), c.loads) << c.scheme;
}
