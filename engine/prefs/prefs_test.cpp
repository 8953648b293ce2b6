/*
 * Runs one set of behaviour tests against both stores, then tests how the SQLite store treats its
 * file, and last the facade and the choice of data folder. Tests that touch the disk work in a
 * temporary folder of their own, and usually judge what was stored by opening another store on the
 * same file. Crashes are real: a forked child dies without running destructors, and pipes start
 * children together or report finished writes. Damaged, blocked and read-only files are set up by
 * hand; folder snapshots then show what was moved or changed, and the captured log shows what was
 * reported.
 */
#include "engine/prefs/prefs.h"

#include <bit>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <signal.h>
#include <sqlite3.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/testing/unprivileged.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns a uniquely named folder for the length of a test and deletes it with all its contents
// afterwards.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the chosen name over the six X characters in place, so it needs a mutable
        // buffer.
        std::string pattern = (fs::temp_directory_path() / "plenivo-prefs-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        // Some tests take write permission off this folder, and without it remove_all could not
        // delete the entries. The error_code overloads keep the destructor from throwing.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path, ec);
    }
};

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, std::string_view bytes) {
    // The temporary stream truncates any old file and closes at the end of the statement, so the
    // bytes are in place when the function returns.
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every entry of a folder by name: file bytes, or "<dir>" for folders.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> out;
    // A FIFO is only marked, because reading it would wait for a writer. Folders are marked too
    // and not entered, so two folders of the same name compare equal whatever they hold.
    for (auto& e : fs::directory_iterator(dir))
        out[e.path().filename().string()] = e.is_directory() ? "<dir>" : e.is_fifo() ? "<fifo>" : ReadFile(e.path());
    return out;
}

// Tells -0 from 0, which == would not, but accepts any NaN for a NaN, whatever its payload bits.
bool SameBits(float a, float b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// ---- Behaviour shared by both stores; Reopen() closes and reopens the file for the SQLite store.

class PrefsStoreTest : public ::testing::TestWithParam<std::string> {
protected:
    std::unique_ptr<PrefsStore> Make() {
        if (GetParam() == "memory") return std::make_unique<MemoryPrefsStore>();
        return std::make_unique<SqlitePrefsStore>(dir.path / "prefs.db");
    }
    // For SQLite the old store is destroyed before the new one opens, so the values read
    // afterwards come from the file and not from the old cache. The memory store has nothing to
    // reload and is returned as it is. References from an earlier call dangle after this for
    // SQLite.
    PrefsStore& Reopen() {
        if (GetParam() == "sqlite") {
            store.reset();
            store = Make();
        }
        return *store;
    }

    // Must stay above store: Make uses the folder path while store is initialized, and on
    // destruction the store closes its file before the folder is removed.
    TempDir dir;
    std::unique_ptr<PrefsStore> store = Make();
};

TEST_P(PrefsStoreTest, TypedReadsGiveTheDefaultForMissingKeysAndOtherTypes) {
    // One key, the writes made to it, and what each of the three typed reads must then return. -1,
    // -1.f and "def" are the defaults passed in, so they mark a read that found no value of its
    // type.
    struct Case {
        const char* key;
        std::function<void(PrefsStore&)> set;
        int i;
        float f;
        std::string s;
    };
    const Case cases[] = {
        {"int", [](PrefsStore& p) { p.SetInt("int", 1); }, 1, -1.f, "def"},
        {"float", [](PrefsStore& p) { p.SetFloat("float", 1.5f); }, -1, 1.5f, "def"},
        {"string", [](PrefsStore& p) { p.SetString("string", "hi"); }, -1, -1.f, "hi"},
        {"empty string", [](PrefsStore& p) { p.SetString("empty string", ""); }, -1, -1.f, ""},
        {"int to string",
         [](PrefsStore& p) {
             p.SetInt("int to string", 4);
             p.SetString("int to string", "v");
         },
         -1, -1.f, "v"},
        {"string to float",
         [](PrefsStore& p) {
             p.SetString("string to float", "v");
             p.SetFloat("string to float", 2.5f);
         },
         -1, 2.5f, "def"},
        {"float to int",
         [](PrefsStore& p) {
             p.SetFloat("float to int", 2.5f);
             p.SetInt("float to int", 0);
         },
         0, -1.f, "def"},
        {"missing", [](PrefsStore&) {}, -1, -1.f, "def"},
    };
    // All keys are written before the reopen, so the type of each one has to survive next to the
    // others. For "float to int" the file must hold int 0, and the float read must give -1.f
    // rather than the old 2.5f.
    for (auto& c : cases) c.set(*store);
    PrefsStore& p = Reopen();
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(p.GetInt(c.key, -1), c.i);
        EXPECT_EQ(p.GetFloat(c.key, -1.f), c.f);
        EXPECT_EQ(p.GetString(c.key, "def"), c.s);
        // "empty string" must count as present: an empty value is not a missing key.
        EXPECT_EQ(p.HasKey(c.key), std::string_view(c.key) != "missing");
    }
    // Without a default argument the reads fall back to 0, 0.f and "".
    EXPECT_EQ(p.GetInt("missing"), 0);
    EXPECT_EQ(p.GetFloat("missing"), 0.f);
    EXPECT_EQ(p.GetString("missing"), "");
}

TEST_P(PrefsStoreTest, ExtremeNumbersRoundTrip) {
    const int ints[] = {INT_MIN, -1, 0, INT_MAX};
    const float floats[] = {0.1f,
                            -0.f,
                            FLT_TRUE_MIN,
                            FLT_MAX,
                            -FLT_MAX,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::nanf("")};
    for (int n = 0; n < 4; ++n) store->SetInt("i" + std::to_string(n), ints[n]);
    // Written over 0 first: a changed value must not be mistaken for the old one.
    for (int n = 0; n < 8; ++n) {
        // The pair that matters most is 0.f then -0.f: the two compare equal with ==, so a store
        // that skipped equal values would keep the 0.
        store->SetFloat("f" + std::to_string(n), 0.f);
        store->SetFloat("f" + std::to_string(n), floats[n]);
    }
    PrefsStore& p = Reopen();
    // The default 7 is in neither list, so a lost key cannot pass for a stored value.
    for (int n = 0; n < 4; ++n) EXPECT_EQ(p.GetInt("i" + std::to_string(n), 7), ints[n]);
    for (int n = 0; n < 8; ++n) EXPECT_TRUE(SameBits(p.GetFloat("f" + std::to_string(n), 7.f), floats[n])) << n;
}

TEST_P(PrefsStoreTest, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->SetFloat("c", 1.f);
    store->DeleteKey("b");
    // Deleting a key that does not exist must do nothing and leave the other keys alone.
    store->DeleteKey("never set");
    PrefsStore& p = Reopen();
    EXPECT_TRUE(p.HasKey("a"));
    EXPECT_FALSE(p.HasKey("b"));
    EXPECT_EQ(p.GetString("b", "gone"), "gone");
    EXPECT_TRUE(p.HasKey("c"));

    p.DeleteAll();
    // Written after DeleteAll and before the reopen, so the file has to keep the order of the two:
    // the old keys are gone and this one stays.
    p.SetInt("after", 2);
    PrefsStore& q = Reopen();
    EXPECT_FALSE(q.HasKey("a"));
    EXPECT_FALSE(q.HasKey("c"));
    EXPECT_EQ(q.GetInt("after"), 2);
}

// Uses every text both as a key and inside a value, so SQL quoting, parameter markers, format
// codes, non-Latin scripts and embedded NULs must all pass through unchanged.
TEST_P(PrefsStoreTest, KeysAndValuesAreStoredLiterally) {
    const std::string texts[] = {
        "'; DROP TABLE prefs; --",
        "\"quoted\" 'single'",
        "?1 ?2 :name @x $y",
        "%s%n%d",
        "back\\slash",
        "ключ",
        "مفتاح اللعبة",
        "เกม",
        "游戏进度",
        "🎈🫧",
        std::string("nul\0inside", 10),
        "trailing space ",
    };
    // Numbers the texts in order, so each "#int" key gets its own value. The read loop restarts at
    // 0 and walks the same array, and a mix-up between two keys would show as a wrong number.
    int n = 0;
    for (auto& t : texts) {
        store->SetString(t, t + "#value");
        store->SetInt(t + "#int", n++);
    }
    PrefsStore& p = Reopen();
    n = 0;
    for (auto& t : texts) {
        SCOPED_TRACE(t);
        EXPECT_EQ(p.GetString(t), t + "#value");
        EXPECT_EQ(p.GetInt(t + "#int", -1), n++);
    }
    // The text with the embedded NUL is 10 bytes long: 3 for "nul", 1 for the NUL and 6 for
    // "inside". Had its key been cut at the NUL, it would be found as "nul". The next check does
    // the same for a trailing space that is not part of the key.
    EXPECT_FALSE(p.HasKey("nul"));
    EXPECT_FALSE(p.HasKey("ключ "));
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreTest, ::testing::Values("memory", "sqlite"),
                         [](const auto& info) { return info.param; });

// ---- The SQLite store's file handling.

class SqlitePrefsTest : public ::testing::Test {
protected:
    // Only names the path. Nothing exists there until a test writes a file or opens a store.
    fs::path File() const { return dir.path / "prefs.db"; }
    TempDir dir;
    LogCapture log;
};

TEST_F(SqlitePrefsTest, SurvivesTheWritingProcessDyingWithoutClosing) {
    for (bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "SIGKILL" : "_exit");
        // Each way of dying starts without the folder, so the store must also create the missing
        // parent of its file.
        fs::remove_all(dir.path / "sub");
        fs::path file = dir.path / "sub" / "prefs.db";
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Neither raise(SIGKILL) nor _exit unwinds the stack, so this store's destructor does
            // not run and nothing is tidied up on close. Whatever the parent reads later was
            // written by the calls themselves.
            SqlitePrefsStore p(file);
            p.SetInt("score", 1);
            p.SetInt("score", 42);
            p.SetFloat("volume", 0.25f);
            p.SetString("name", "Zoë");
            p.SetInt("temp", 1);
            p.DeleteKey("temp");
            if (kill) raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Confirms that the child died in the intended way; a crash or an early exit would
        // otherwise be taken for the case under test.
        if (kill)
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        else
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        SqlitePrefsStore p(file);
        EXPECT_TRUE(p.persistent());
        // The second write to "score" must win over the first, and "temp" must stay deleted, so
        // the order of writes survives as well as their values.
        EXPECT_EQ(p.GetInt("score"), 42);
        EXPECT_EQ(p.GetFloat("volume"), 0.25f);
        EXPECT_EQ(p.GetString("name"), "Zoë");
        EXPECT_FALSE(p.HasKey("temp"));
    }
    EXPECT_FALSE(log.Contains("[PlayerPrefs]"));
}

// Copies starting at once on a fresh folder all get a writable store, whichever of them creates it.
TEST_F(SqlitePrefsTest, ProcessesCreatingTheStoreAtOnceAllGetAWritableOne) {
    constexpr int kCopies = 6;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        fs::path file = dir.path / ("race" + std::to_string(round)) / "prefs.db";
        // Serves as a starting gate: nothing is written to it, and the children wait in read until
        // every write end is closed.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int k = 0; k < kCopies; ++k) {
            pid_t child = fork();
            ASSERT_NE(child, -1);
            if (child == 0) {
                // A child inherits the write end too. If it kept its copy open, the read below
                // would never see the end of the pipe.
                close(go[1]);
                char byte;
                (void)!read(go[0], &byte, 1);  // all start together when the pipe closes
                SqlitePrefsStore p(file);
                p.SetInt("copy" + std::to_string(k), k);
                // The exit status carries the verdict to the parent: 0 only for a store that has
                // its file open and may write to it. _exit also keeps the child from running the
                // rest of the test.
                _exit(p.persistent() && !p.readOnly() ? 0 : 1);
            }
            children.push_back(child);
        }
        close(go[0]);
        // The parent's write end is the last one to close once the children have closed theirs,
        // and this opens the gate.
        close(go[1]);
        int failed = 0;
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        EXPECT_EQ(failed, 0);
    }
}

// A kill at any moment (inside a write, inside a checkpoint of the log, or between them) loses no write
// that had returned, and leaves a database that opens cleanly.
TEST_F(SqlitePrefsTest, AKillAtARandomMomentLosesNoFinishedWrite) {
    constexpr int kKeys = 37;
    // The fixed seed repeats the same kill counts on each run, though where exactly a kill lands
    // still depends on timing.
    std::mt19937 random(20240611);
    std::map<std::string, int> acknowledged;  // key: the value of its last write that returned
    for (int round = 0; round < 8; ++round) {
        const int killAfter = std::uniform_int_distribution<int>(1, 4000)(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(killAfter) + " writes");
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        // Gives each round a higher range of values than the one before, so a value left from an
        // earlier round always compares as older.
        const int base = round * 1000000;
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(acks[0]);
            // Checkpoints as often as they can run, so that kills land inside them too.
            SqlitePrefsStore p(File(), std::chrono::milliseconds(1));
            for (int i = 0;; ++i) {
                const int value = base + i;
                p.SetInt("key" + std::to_string(i % kKeys), value);
                if (i % 5 == 0) p.SetString("text" + std::to_string(i % 7), std::to_string(value));
                // Sent only after the sets for this i have returned, so a number in the pipe
                // proves that its writes were finished. An int is small enough for the pipe to
                // take in one piece.
                if (write(acks[1], &value, sizeof value) != sizeof value) _exit(1);
            }
        }
        // The parent must drop its write end, or the draining loop after the kill would wait
        // forever instead of reaching the end of the pipe.
        close(acks[1]);
        int newest = -1;
        // Repeats the child's rule for choosing keys. In round 2 with i = 40 the value is 2000040:
        // it belongs to key3, since 40 % 37 is 3, and also to text5, since 40 is a multiple of 5
        // and 40 % 7 is 5.
        auto acknowledge = [&](int value) {
            const int i = value - base;
            acknowledged["key" + std::to_string(i % kKeys)] = value;
            if (i % 5 == 0) acknowledged["text" + std::to_string(i % 7)] = value;
            newest = value;
        };
        int value = 0;
        // Reading blocks until the child has reported killAfter values, at least one, so newest is
        // set before the kill. The child keeps writing meanwhile and may be well ahead of this
        // count.
        for (int n = 0; n < killAfter && read(acks[0], &value, sizeof value) == sizeof value; ++n) acknowledge(value);
        kill(child, SIGKILL);
        while (read(acks[0], &value, sizeof value) == sizeof value) acknowledge(value);  // sent before it died
        close(acks[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        SqlitePrefsStore p(File());
        ASSERT_TRUE(p.persistent());
        // Each key holds its last finished write, or the one write under way when the kill came.
        for (const auto& [key, last] : acknowledged) {
            // Text keys hold the number as a string. A lost key reads as -1, which is below every
            // acknowledged value and fails the first check.
            const int stored = key.rfind("text", 0) == 0 ? std::stoi(p.GetString(key, "-1")) : p.GetInt(key, -1);
            EXPECT_GE(stored, last) << key;
            // The child may have stored newest + 1 and died before reporting it. For a key that
            // write did not touch, the value must still equal last, which may be lower than
            // newest.
            EXPECT_LE(stored, std::max(last, newest + 1)) << key;
        }
    }
    EXPECT_FALSE(log.Contains("[PlayerPrefs]"));
    // A kill must not make the next start take the file for a damaged one and move it away.
    for (auto& e : fs::directory_iterator(dir.path)) EXPECT_EQ(e.path().string().find(".corrupt"), std::string::npos);
}

// The default file system under SQLite, with every sync and every rollback journal opened counted.
class CountingVfs {
public:
    // Copies the default VFS, replaces only its name and xOpen, and registers the copy as the new
    // default, so stores opened from now on go through it. szOsFile grows by the header because
    // SQLite allocates that many bytes for each file it opens.
    CountingVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        self_ = this;
        vfs_ = *base_;
        vfs_.zName = "plenivo-counting";
        vfs_.szOsFile = base_->szOsFile + static_cast<int>(sizeof(Header));
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    // Puts the former default back. Stores opened through this object must be closed first, since
    // their file methods use self_.
    ~CountingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
        self_ = nullptr;
    }
    CountingVfs(const CountingVfs&) = delete;
    CountingVfs& operator=(const CountingVfs&) = delete;

    int syncs = 0, rollbackJournals = 0;

private:
    // Our file: a forwarding method table before the default file system's own file.
    struct Header {
        // Has to be the first member: SQLite passes a sqlite3_file pointer, and Open casts it to a
        // Header pointer.
        sqlite3_file file;
        sqlite3_io_methods methods;
    };
    // The default VFS's own file object starts right behind the header in the same allocation.
    static sqlite3_file* Inner(sqlite3_file* f) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(Header));
    }
    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
        // The main journal flag marks the rollback journal of a database; a WAL file is opened
        // with a different flag.
        if (flags & SQLITE_OPEN_MAIN_JOURNAL) ++self_->rollbackJournals;
        auto* header = reinterpret_cast<Header*>(f);
        // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the
        // inner file has opened.
        header->file.pMethods = nullptr;
        int rc = self_->base_->xOpen(self_->base_, name, Inner(f), flags, outFlags);
        if (rc != SQLITE_OK || !Inner(f)->pMethods) return rc;
        // Starts from the inner file's own table, which keeps its iVersion. SQLite uses that
        // number to decide which of the later methods it may call, so the shared memory and fetch
        // forwards below run only where the inner file has them.
        header->methods = *Inner(f)->pMethods;
        header->methods.xClose = [](sqlite3_file* g) { return Inner(g)->pMethods->xClose(Inner(g)); };
        header->methods.xRead = [](sqlite3_file* g, void* b, int n, sqlite3_int64 o) {
            return Inner(g)->pMethods->xRead(Inner(g), b, n, o);
        };
        header->methods.xWrite = [](sqlite3_file* g, const void* b, int n, sqlite3_int64 o) {
            return Inner(g)->pMethods->xWrite(Inner(g), b, n, o);
        };
        header->methods.xTruncate = [](sqlite3_file* g, sqlite3_int64 n) {
            return Inner(g)->pMethods->xTruncate(Inner(g), n);
        };
        // The only forward that also counts. It covers every file opened through this VFS, the
        // database as well as its log.
        header->methods.xSync = [](sqlite3_file* g, int flags) {
            ++self_->syncs;
            return Inner(g)->pMethods->xSync(Inner(g), flags);
        };
        header->methods.xFileSize = [](sqlite3_file* g, sqlite3_int64* n) {
            return Inner(g)->pMethods->xFileSize(Inner(g), n);
        };
        header->methods.xLock = [](sqlite3_file* g, int l) { return Inner(g)->pMethods->xLock(Inner(g), l); };
        header->methods.xUnlock = [](sqlite3_file* g, int l) { return Inner(g)->pMethods->xUnlock(Inner(g), l); };
        header->methods.xCheckReservedLock = [](sqlite3_file* g, int* r) {
            return Inner(g)->pMethods->xCheckReservedLock(Inner(g), r);
        };
        header->methods.xFileControl = [](sqlite3_file* g, int op, void* a) {
            return Inner(g)->pMethods->xFileControl(Inner(g), op, a);
        };
        header->methods.xSectorSize = [](sqlite3_file* g) { return Inner(g)->pMethods->xSectorSize(Inner(g)); };
        header->methods.xDeviceCharacteristics = [](sqlite3_file* g) {
            return Inner(g)->pMethods->xDeviceCharacteristics(Inner(g));
        };
        header->methods.xShmMap = [](sqlite3_file* g, int i, int n, int e, void volatile** p) {
            return Inner(g)->pMethods->xShmMap(Inner(g), i, n, e, p);
        };
        header->methods.xShmLock = [](sqlite3_file* g, int o, int n, int f) {
            return Inner(g)->pMethods->xShmLock(Inner(g), o, n, f);
        };
        header->methods.xShmBarrier = [](sqlite3_file* g) { Inner(g)->pMethods->xShmBarrier(Inner(g)); };
        header->methods.xShmUnmap = [](sqlite3_file* g, int d) { return Inner(g)->pMethods->xShmUnmap(Inner(g), d); };
        header->methods.xFetch = [](sqlite3_file* g, sqlite3_int64 o, int n, void** p) {
            return Inner(g)->pMethods->xFetch(Inner(g), o, n, p);
        };
        header->methods.xUnfetch = [](sqlite3_file* g, sqlite3_int64 o, void* p) {
            return Inner(g)->pMethods->xUnfetch(Inner(g), o, p);
        };
        header->file.pMethods = &header->methods;
        return rc;
    }

    // The callbacks are plain function pointers without room for a this pointer, so they find the
    // counters here. Only one instance may exist at a time.
    static inline CountingVfs* self_ = nullptr;
    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};

TEST_F(SqlitePrefsTest, AFirstStartCreatesTheStoreInWalWithoutARollbackJournal) {
    // Declared before both stores, so they open through it and close before it is unregistered.
    CountingVfs vfs;
    {
        SqlitePrefsStore p(File());
        p.SetInt("level", 7);
        // Checked while the store is still open, because closing folds the log into the database
        // and may sync.
        EXPECT_EQ(vfs.syncs, 0) << "a first start syncs nothing on the main thread before the first save";
    }
    // Read after the first store has closed, so creating, writing and closing are all covered.
    EXPECT_EQ(vfs.rollbackJournals, 0);
    SqlitePrefsStore q(File());
    EXPECT_EQ(q.GetInt("level"), 7);
    EXPECT_FALSE(log.Contains("[PlayerPrefs]"));
}

TEST_F(SqlitePrefsTest, SaveMovesEverythingIntoTheDatabaseFile) {
    SqlitePrefsStore p(File());
    p.SetInt("level", 7);
    p.SetString("skin", "gold");
    // p stays open until the end of the test, so the copy below cannot owe its values to a
    // checkpoint made on closing.
    p.Save();
    // The main file alone, without its WAL, must hold the saved values.
    TempDir copy;
    fs::copy_file(File(), copy.path / "prefs.db");
    SqlitePrefsStore q(copy.path / "prefs.db");
    EXPECT_EQ(q.GetInt("level"), 7);
    EXPECT_EQ(q.GetString("skin"), "gold");
}

TEST_F(SqlitePrefsTest, FailedWritesStayReadableAndAreRetriedOnSave) {
    SqlitePrefsStore p(File());
    p.SetInt("kept", 1);
    p.SetInt("gone", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock on a second connection. Until the ROLLBACK, the store's own writes
    // to the file fail, while readers are not blocked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    p.SetInt("kept", 2);
    p.DeleteKey("gone");
    // Reads come from the cache, which already has both changes although the file has neither.
    EXPECT_EQ(p.GetInt("kept"), 2);
    EXPECT_FALSE(p.HasKey("gone"));
    // Two writes failed but only one line is expected: a run of failures is reported once and not
    // for each key.
    EXPECT_EQ(log.Count("[PlayerPrefs] cannot write"), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Rewriting the value the cache already holds must reach the file at once, before any Save.
    p.SetInt("kept", 2);
    // A second store reads the file while p is still open, so it sees what has been committed and
    // not p's cache.
    EXPECT_EQ(SqlitePrefsStore(File()).GetInt("kept"), 2);
    p.Save();
    SqlitePrefsStore q(File());
    EXPECT_EQ(q.GetInt("kept"), 2);
    // The delete that failed under the lock must have reached the file by the time Save returns,
    // just like the failed set.
    EXPECT_FALSE(q.HasKey("gone"));
}

// One way to spoil the store's path: apply sets it up, and problem is the text that the log must
// then contain.
struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> apply;
    const char* problem;
};

const Damage kDamages[] = {
    {"garbage", [](const fs::path& f) { WriteFile(f, std::string(4096, 'x')); }, "not a database"},
    {"garbage with WAL",
     [](const fs::path& f) {
         // The log beside the database is junk as well, and the test expects both files to be
         // moved under a matching name.
         WriteFile(f, "hello, this is not SQLite at all");
         WriteFile(f.string() + "-wal", std::string(100, '\xff'));
     },
     "not a database"},
    {"damaged page",
     [](const fs::path& f) {
         {
             // 200 values of 100 bytes spread over several pages, and the inner block closes the
             // store so that they are in the main file before it is read.
             SqlitePrefsStore p(f);
             for (int n = 0; n < 200; ++n) p.SetString("key" + std::to_string(n), std::string(100, 'v'));
         }
         std::string bytes = ReadFile(f);
         ASSERT_GT(bytes.size(), 4u * 4096u);
         // Overwrites bytes 4104 to 12287. The first 4096 bytes, with the SQLite file header, stay
         // intact, so the file still looks like a database and the damage shows only when the
         // later content is read.
         for (std::size_t i = 4096 + 8; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteFile(f, bytes);
     },
     "cannot use"},
    {"foreign table",
     [](const fs::path& f) {
         // A healthy database whose prefs table has other columns. It opens without error, so the
         // store has to look at the table layout to refuse it.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs(name, data); INSERT INTO prefs VALUES('a', 1)", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     },
     "unexpected table layout"},
    {"folder in the way",
     [](const fs::path& f) {
         // Something inside the folder means that it could not simply be replaced as an empty one;
         // it has to be renamed whole.
         fs::create_directory(f);
         WriteFile(f / "inside", "x");
     },
     "cannot open"},
    // Opening or reading a FIFO waits for a writer that never comes.
    {"FIFO in the way", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "it is not a regular file"},
};

// Combines the temporary folder and log capture of the base fixture with one Damage per run.
class DamagedFileTest : public SqlitePrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().apply(File());
    auto before = Snapshot(dir.path);
    // Setting up some of the damage opens a store of its own, so only messages from the store
    // under test are left to check.
    log.Clear();
    {
        SqlitePrefsStore p(File());
        EXPECT_TRUE(p.persistent());
        EXPECT_TRUE(log.Contains("[PlayerPrefs] cannot use " + File().string())) << ::testing::PrintToString(before);
        EXPECT_TRUE(log.Contains(GetParam().problem));
        EXPECT_TRUE(log.Contains("[PlayerPrefs] moved the unusable store aside"));
        // "a" is the row from the foreign table and "key1" comes from the damaged page case:
        // nothing is carried over from the old file.
        EXPECT_FALSE(p.HasKey("a"));
        EXPECT_FALSE(p.HasKey("key1"));
        p.SetInt("fresh", 5);
    }

    // Every old file is kept, byte for byte, under one corrupt-<time> name.
    auto after = Snapshot(dir.path);
    // Holds what was added to the file name. "prefs.db" has 8 characters, so
    // "prefs.db.corrupt-170" gives ".corrupt-170". Comparing the bytes as well picks the moved
    // original.
    std::string stamp;
    for (auto& [name, bytes] : after)
        if (name.starts_with("prefs.db.corrupt-") && bytes == before.at("prefs.db")) stamp = name.substr(8);
    ASSERT_FALSE(stamp.empty());
    EXPECT_NE(stamp.find_first_of("0123456789"), std::string::npos);
    for (auto& [name, bytes] : before) {
        // The stamp goes between the base name and the suffix, so "prefs.db-wal" becomes
        // "prefs.db.corrupt-170-wal". The moved log keeps the name that SQLite expects beside the
        // moved database.
        std::string moved = "prefs.db" + stamp + name.substr(8);
        ASSERT_TRUE(after.count(moved)) << moved;
        EXPECT_EQ(after.at(moved), bytes) << moved;
    }

    log.Clear();
    SqlitePrefsStore again(File());
    // The replacement is an ordinary store: its value survives a second open, and that open
    // reports nothing.
    EXPECT_EQ(again.GetInt("fresh"), 5);
    EXPECT_FALSE(log.Contains("[PlayerPrefs]"));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, ::testing::ValuesIn(kDamages), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "garbage with WAL" becomes
    // "garbage_with_WAL".
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST_F(SqlitePrefsTest, AFifoInPlaceOfTheLogIsMovedAsideAndTheValuesStay) {
    { SqlitePrefsStore(File()).SetInt("kept", 7); }
    fs::path wal = File().string() + "-wal";
    // This also shows that the clean close above removed its log, since mkfifo fails when the name
    // is taken.
    ASSERT_EQ(mkfifo(wal.c_str(), 0600), 0);
    SqlitePrefsStore p(File());
    EXPECT_TRUE(p.persistent());
    EXPECT_EQ(p.GetInt("kept"), 7);
    EXPECT_TRUE(log.Contains("-wal is not a regular file; moved it aside"));
    int fifos = 0;
    // Only the log is moved here, so the stamp follows "-wal", unlike the case where the whole
    // store is moved and the stamp follows "prefs.db".
    for (auto& [name, bytes] : Snapshot(dir.path))
        fifos += bytes == "<fifo>" && name.starts_with("prefs.db-wal.corrupt-");
    EXPECT_EQ(fifos, 1);
}

TEST_F(SqlitePrefsTest, ARepeatedDamageGetsItsOwnAsideName) {
    // Both rounds normally fall within the same second, so a name built from the time alone would
    // be used twice. The second move must not replace the first file.
    for (int round = 0; round < 2; ++round) {
        WriteFile(File(), "junk " + std::to_string(round));
        SqlitePrefsStore p(File());
        EXPECT_TRUE(p.persistent());
    }
    int aside = 0;
    for (auto& [name, bytes] : Snapshot(dir.path))
        aside += name.starts_with("prefs.db.corrupt-") && bytes.starts_with("junk");
    EXPECT_EQ(aside, 2);
}

// Describes a place where no store can be created. Without readOnlyFolder, the parent of the file
// is itself a plain file.
struct Unusable {
    const char* name;
    bool readOnlyFolder;
    // Puts data that is not a database at the path beforehand; the store can neither use it nor
    // move it away.
    bool oldFile;
};

class UnusableFolderTest : public SqlitePrefsTest, public ::testing::WithParamInterface<Unusable> {};

TEST_P(UnusableFolderTest, FallsBackToMemoryAndKeepsTheOldFile) {
    fs::path file = File();
    if (GetParam().oldFile) WriteFile(file, "not a database, but someone's data");
    if (GetParam().readOnlyFolder) {
        // The folder can still be listed and entered, but nothing in it can be created or renamed.
        fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
        // Root passes this check in spite of the missing permission, and the case would then test
        // nothing.
        if (access(dir.path.c_str(), W_OK) == 0) GTEST_SKIP() << "folder permissions do not apply to this user";
    } else {
        WriteFile(dir.path / "plain-file", "");
        // The path runs through a plain file, so the folder for the store cannot be created
        // either.
        file = dir.path / "plain-file" / "prefs.db";
    }
    auto before = Snapshot(dir.path);

    SqlitePrefsStore p(file);
    EXPECT_FALSE(p.persistent());
    EXPECT_TRUE(log.Contains("[PlayerPrefs]"));
    EXPECT_TRUE(log.Contains("kept in memory"));
    p.SetInt("a", 3);
    p.SetString("b", "x");
    p.Save();
    EXPECT_EQ(p.GetInt("a"), 3);
    EXPECT_EQ(p.GetString("b"), "x");
    // Neither opening, writing nor saving may leave a trace: no new file, no moved file, and the
    // same bytes in the old one.
    EXPECT_EQ(Snapshot(dir.path), before);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnusableFolderTest,
                         ::testing::Values(Unusable{"ParentIsAFile", false, false},
                                           Unusable{"ReadOnlyFolder", true, false},
                                           Unusable{"ReadOnlyFolderWithDamagedFile", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- A valid store the player may read but not write. Run as an ordinary user, since root may
// write anything.

struct ReadOnlyStore {
    const char* name;
    bool folderWritable;  // else the folder is read-only too
    bool crashed;         // the last writer died without closing: its WAL is still beside the file
};

class ReadOnlyStoreTest : public SqlitePrefsTest, public ::testing::WithParamInterface<ReadOnlyStore> {};

TEST_P(ReadOnlyStoreTest, LoadsWhatIsThereKeepsChangesInMemoryAndMovesNothing) {
    // With crashed set, _exit ends the process while the store is open, so its log stays beside
    // the database. Otherwise the store closes on return.
    auto writeProgress = [&] {
        SqlitePrefsStore p(File());
        p.SetInt("level", 12);
        p.SetFloat("coins", 2.5f);
        p.SetString("name", "Zoë");
        if (GetParam().crashed) _exit(0);
    };
    if (GetParam().crashed) {
        pid_t child = fork();
        ASSERT_NE(child, -1);
        // Never returns in the child, because this branch is reached only with crashed set.
        if (child == 0) writeProgress();
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Checks the setup: without a leftover log the crash case would be no different from the
        // clean one.
        ASSERT_TRUE(fs::exists(dir.path / "prefs.db-wal"));
    } else {
        writeProgress();
    }
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (auto& entry : fs::directory_iterator(dir.path)) fs::permissions(entry.path(), readOnly);
    // The bits for group and others are set too, because the user that the check runs as may not
    // own the folder. A read-only folder still needs the execute bits, or the files in it could
    // not be reached.
    fs::permissions(dir.path, GetParam().folderWritable
                                  ? fs::perms::all
                                  : readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    auto before = Snapshot(dir.path);

    int rc = testing::RunUnprivileged([&] {
        log.Clear();
        SqlitePrefsStore p(File());
        EXPECT_TRUE(p.readOnly());
        EXPECT_EQ(p.GetInt("level"), 12);
        EXPECT_EQ(p.GetFloat("coins"), 2.5f);
        EXPECT_EQ(p.GetString("name"), "Zoë");
        // From here on the changes live in the cache alone. Reads must show them, while the
        // snapshot at the end must still match the files from before.
        p.SetInt("level", 13);
        p.DeleteKey("name");
        p.Save();
        EXPECT_EQ(p.GetInt("level"), 13);
        EXPECT_FALSE(p.HasKey("name"));
        EXPECT_EQ(log.Count("[PlayerPrefs]"), 1);  // reported once
        EXPECT_TRUE(log.Contains("cannot be written"));
        EXPECT_FALSE(log.Contains("moved the unusable store aside"));
    });
    fs::permissions(dir.path, fs::perms::owner_all);
    if (rc == testing::kCannotDropPrivileges) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(rc, 0);
    // Comparing the whole folder also catches stray files, such as a log or shared memory file
    // left behind by the reader.
    EXPECT_EQ(Snapshot(dir.path), before);
}

INSTANTIATE_TEST_SUITE_P(Stores, ReadOnlyStoreTest,
                         ::testing::Values(ReadOnlyStore{"ReadOnlyFile", true, false},
                                           ReadOnlyStore{"ReadOnlyFolder", false, false},
                                           ReadOnlyStore{"ReadOnlyFolderAfterACrash", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The facade and the data folder.

class EnvVar {
public:
    // Sets the variable, or unsets it when value is null. The old value is copied into a string
    // because setenv may invalidate the pointer that getenv returned. name is kept as a pointer
    // and must outlive this object.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    // Empty when the variable did not exist, so the destructor can tell that apart from one set to
    // "" and unset it again.
    std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgThenHomeAndCreatesTheFolder) {
    TempDir dir;
    // Named strings, because the cases and EnvVar take pointers into them.
    std::string xdg = (dir.path / "xdg").string(), home = (dir.path / "home").string();
    struct Case {
        const char* name;
        const char* xdg;
        fs::path expected;
    } cases[] = {
        {"xdg", xdg.c_str(), dir.path / "xdg" / "mygame"},
        {"no xdg", nullptr, dir.path / "home" / ".local" / "share" / "mygame"},
        {"relative xdg is ignored", "relative/path", dir.path / "home" / ".local" / "share" / "mygame"},
    };
    // The identity is shared by the whole program, so the old one is kept and put back at the end
    // for later tests. The checks in between are EXPECTs, which do not leave the function early.
    AppIdentity previous = Application::identity(), identity = previous;
    identity.dataFolder = "mygame";  // the program names its folder
    Application::SetIdentity(identity);
    EnvVar h("HOME", home.c_str());
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop, so each case starts from the value outside the test.
        // HOME stays set for all of them.
        EnvVar x("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DefaultDataDir(), c.expected);
        // Neither the xdg nor the home folder exists at the start, so DefaultDataDir has to create
        // the whole chain of parents.
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
    Application::SetIdentity(previous);
}

TEST(PlayerPrefsTest, ForwardsToTheStoreItIsGiven) {
    // The test keeps its own reference, so it can look into the store directly and compare that
    // with what the facade returns.
    auto memory = std::make_shared<MemoryPrefsStore>();
    PlayerPrefs::SetStore(memory);
    EXPECT_EQ(PlayerPrefs::Store(), memory);
    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "Ana");
    EXPECT_EQ(memory->GetInt("coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    // "coins" holds an int, so the string read gives the default; the facade adds no conversion of
    // its own.
    EXPECT_EQ(PlayerPrefs::GetString("coins", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    PlayerPrefs::DeleteKey("coins");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(memory->HasKey("name"));
    // Leaves no store set, so a later test does not find this one in place.
    PlayerPrefs::SetStore(nullptr);
}

TEST(PlayerPrefsTest, OpensTheDefaultDatabaseWhenNoStoreIsSet) {
    TempDir dir;
    {
        // Must be in place before the first facade call, since the default store works out its
        // path when it is opened.
        EnvVar x("XDG_DATA_HOME", dir.path.c_str());
        // Drops a store left by earlier code, so that SetInt below has to open the default one.
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::SetInt("opened", 1);
        // The pointer returned by Store lasts only for this statement; the raw pointer stays valid
        // because the facade holds the store until the SetStore below.
        auto* sqlite = dynamic_cast<SqlitePrefsStore*>(PlayerPrefs::Store().get());
        ASSERT_NE(sqlite, nullptr);
        EXPECT_EQ(sqlite->path(), dir.path / Application::identity().dataFolder / "prefs.db");
        EXPECT_TRUE(sqlite->persistent());
        // Releases the last reference, which closes the database before the store below opens the
        // same file.
        PlayerPrefs::SetStore(nullptr);
    }
    SqlitePrefsStore p(dir.path / Application::identity().dataFolder / "prefs.db");
    EXPECT_EQ(p.GetInt("opened"), 1);
}

}  // namespace
}  // namespace engine
