#include <gtest/gtest.h>

#include <functional>

#include "platform/FileIdentity.h"

namespace {
// The identity listed of a file, with every part the file system gives.
FileIdentity listedIdentity() {
    FileIdentity identity;
    identity.device = 2049;
    identity.inode = 131075;
    identity.handle = "1:03000200d4a1b2c3";
    identity.birth = timespec{1700000000, 123456789};
    return identity;
}

// One part of the listed identity, or of the one read now, differing or missing alone.
struct IdentityCase {
    const char *name;
    std::function<void(FileIdentity &)> listed, now;
    bool same;
};
const auto kAsIs = [](FileIdentity &) {};
}  // namespace

// A file is taken for the one listed only while every part the listing holds agrees; the device
// and inode alone never suffice, as a file made later may get the inode.
TEST(FileIdentity, IsSurelyTheSameOnlyWhereEveryListedPartAgrees) {
    const IdentityCase cases[] = {
        {"every part alike", kAsIs, kAsIs, true},
        {"another device", kAsIs, [](FileIdentity &i) { ++i.device; }, false},
        {"another inode", kAsIs, [](FileIdentity &i) { ++i.inode; }, false},
        {"another handle, the inode's generation", kAsIs, [](FileIdentity &i) { i.handle = "1:03000200d4a1b2c4"; },
         false},
        {"born another second", kAsIs, [](FileIdentity &i) { ++i.birth->tv_sec; }, false},
        {"born another nanosecond", kAsIs, [](FileIdentity &i) { ++i.birth->tv_nsec; }, false},
        {"no handle listed: the birth time tells", [](FileIdentity &i) { i.handle.clear(); }, kAsIs, true},
        {"no birth time listed: the handle tells", [](FileIdentity &i) { i.birth.reset(); }, kAsIs, true},
        {"no handle listed, born another second",
         [](FileIdentity &i) { i.handle.clear(); }, [](FileIdentity &i) { ++i.birth->tv_sec; }, false},
        {"no birth time listed, another handle",
         [](FileIdentity &i) { i.birth.reset(); }, [](FileIdentity &i) { i.handle = "1:00"; }, false},
        {"neither listed: device and inode alone",
         [](FileIdentity &i) {
             i.handle.clear();
             i.birth.reset();
         },
         kAsIs, false},
        {"no handle read now", kAsIs, [](FileIdentity &i) { i.handle.clear(); }, false},
        {"no birth time read now", kAsIs, [](FileIdentity &i) { i.birth.reset(); }, false},
    };
    for (const IdentityCase &c : cases) {
        FileIdentity listed = listedIdentity(), now = listedIdentity();
        c.listed(listed);
        c.now(now);
        EXPECT_EQ(listed.surelySameAs(now), c.same) << c.name;
        // As a journal keeps it: written as fields and read back.
        const std::optional<FileIdentity> kept = FileIdentity::fromFields(listed.fields());
        ASSERT_TRUE(kept) << c.name;
        EXPECT_EQ(kept->surelySameAs(now), c.same) << c.name << ", read back from its fields";
    }
}
