// Replacing a file: what each kind of existing target leads to. The case
// about rights runs as an unprivileged user (as nobody when the tests run as
// root), so that the refusal comes from the file's rights, not from root's.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "BinaryFile.h"
#include "Errors.h"
#include "TransferTestSupport.h"

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

const std::vector<uint8_t> OldBytes(100, 0x11);
const std::vector<uint8_t> NewBytes = RandomBytes(4938, 3);

// The names in `folder`, links not followed.
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Saves NewBytes over `path`; the error text, empty when saved.
std::string Save(const std::string& path) {
  try {
    ReplaceFile(path, [](OutputFile& file) { file.Write(NewBytes.data(), NewBytes.size()); });
  } catch (const FileError& e) {
    return e.what();
  }
  return {};
}

#ifndef _WIN32
int ModeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Runs Save as an ordinary user: in a child process that has become nobody
// when the tests run as root, here otherwise. Nothing when root has no such
// account to become.
std::optional<std::string> SaveUnprivileged(const std::string& path) {
  if (geteuid() != 0) return Save(path);
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return std::nullopt;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(2);
    const std::string error = Save(path);
    const bool sent = write(pipeFds[1], error.data(), error.size()) == static_cast<ssize_t>(error.size());
    _exit(sent ? 0 : 3);
  }
  close(pipeFds[1]);
  std::string error;
  char buffer[512];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) error.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed with status " + std::to_string(status);
  return error;
}
#endif

struct SaveCase {
  const char* existing;  // what is at the target's name before the save
  std::function<void(const TempFolder&)> arrange;
  bool unprivileged;            // the save runs as an ordinary user
  std::string refusal;          // part of the error text; empty when the save succeeds
  std::set<std::string> names;  // the folder's names afterwards: no temporary left
  std::function<void(const TempFolder&)> check;
};

const SaveCase SaveCases[] = {
    {"nothing",
     [](const TempFolder&) {},
     false,
     "",
     {"t.krn"},
     [](const TempFolder& d) {
       EXPECT_EQ(FileBytes(d.File("t.krn")), NewBytes);
#ifndef _WIN32
       EXPECT_EQ(ModeOf(d.File("t.krn")), 0640);  // 0666 under the test's umask 027
#endif
     }},
#ifndef _WIN32
    {"a file of mode 600",
     [](const TempFolder& d) {
       WriteBytes(d.File("t.krn"), OldBytes);
       chmod(d.File("t.krn").c_str(), 0600);
     },
     false,
     "",
     {"t.krn"},
     [](const TempFolder& d) {
       EXPECT_EQ(FileBytes(d.File("t.krn")), NewBytes);
       EXPECT_EQ(ModeOf(d.File("t.krn")), 0600);
     }},
    {"a symlink to a file in another folder",
     [](const TempFolder& d) {
       fs::create_directory(d.File("real"));
       WriteBytes(d.File("real/crane.krn"), OldBytes);
       chmod(d.File("real/crane.krn").c_str(), 0604);
       fs::create_symlink("real/crane.krn", d.File("t.krn"));
     },
     false,
     "",
     {"real", "t.krn"},
     [](const TempFolder& d) {
       ASSERT_TRUE(fs::is_symlink(d.File("t.krn")));
       EXPECT_EQ(fs::read_symlink(d.File("t.krn")), "real/crane.krn");
       EXPECT_EQ(FileBytes(d.File("real/crane.krn")), NewBytes);
       EXPECT_EQ(ModeOf(d.File("real/crane.krn")), 0604);
       EXPECT_EQ(Names(d.File("real")), std::set<std::string>{"crane.krn"});
     }},
    {"a read-only file of another user (or, unprivileged, one's own)",
     [](const TempFolder& d) {
       WriteBytes(d.File("t.krn"), OldBytes);
       // As root: root's file, writable by root only, in a folder anyone may
       // write, saved as nobody. Otherwise: one's own file of mode 444.
       chmod(d.File("t.krn").c_str(), geteuid() == 0 ? 0644 : 0444);
       chmod(d.Path().c_str(), 0777);
     },
     true,
     std::generic_category().message(EACCES),
     {"t.krn"},
     [](const TempFolder& d) { EXPECT_EQ(FileBytes(d.File("t.krn")), OldBytes); }},
    {"a link planted at the name a fixed temporary would have",
     [](const TempFolder& d) {
       WriteBytes(d.File("t.krn"), OldBytes);
       WriteBytes(d.File("victim"), OldBytes);
       for (const char* name : {"t.krn.~tmp", "t.krn.tmp", ".t.krn.tmp", "t.krn~"}) {
         fs::create_symlink("victim", d.File(name));
       }
     },
     false,
     "",
     {"t.krn", "victim", "t.krn.~tmp", "t.krn.tmp", ".t.krn.tmp", "t.krn~"},
     [](const TempFolder& d) {
       EXPECT_EQ(FileBytes(d.File("t.krn")), NewBytes);
       EXPECT_EQ(FileBytes(d.File("victim")), OldBytes);
       EXPECT_TRUE(fs::is_symlink(d.File("t.krn.~tmp")));
     }},
    {"a named pipe",
     [](const TempFolder& d) { ASSERT_EQ(mkfifo(d.File("t.krn").c_str(), 0600), 0); },
     false,
     "это именованный канал, а не файл",
     {"t.krn"},  // refused without opening it: nothing waits for a reader
     [](const TempFolder& d) { EXPECT_EQ(fs::status(d.File("t.krn")).type(), fs::file_type::fifo); }},
#else
    {"a read-only file",
     [](const TempFolder& d) {
       WriteBytes(d.File("t.krn"), OldBytes);
       fs::permissions(d.File("t.krn"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                       fs::perm_options::remove);
     },
     false,
     " ",
     {"t.krn"},
     [](const TempFolder& d) {
       EXPECT_EQ(FileBytes(d.File("t.krn")), OldBytes);
       fs::permissions(d.File("t.krn"), fs::perms::owner_write, fs::perm_options::add);
     }},
#endif
    {"a directory",
     [](const TempFolder& d) { fs::create_directory(d.File("t.krn")); },
     false,
     std::generic_category().message(EISDIR),
     {"t.krn"},
     [](const TempFolder& d) { EXPECT_TRUE(fs::is_directory(d.File("t.krn"))); }},
};

TEST(SafeSave, EachKindOfExistingTarget) {
#ifndef _WIN32
  const mode_t oldMask = umask(027);
#endif
  for (const SaveCase& c : SaveCases) {
    SCOPED_TRACE(c.existing);
    TempFolder folder;
    c.arrange(folder);
    std::string error;
    if (c.unprivileged) {
#ifndef _WIN32
      const auto result = SaveUnprivileged(folder.File("t.krn"));
      if (!result) {
        std::cout << "skipped (no account to save as): " << c.existing << std::endl;
        continue;
      }
      error = *result;
#endif
    } else {
      error = Save(folder.File("t.krn"));
    }
    if (c.refusal.empty()) {
      EXPECT_EQ(error, "");
    } else {
      // Refused with the system's reason, naming the file that failed.
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
      EXPECT_NE(error.find("\"" + folder.File("t.krn") + "\""), std::string::npos) << error;
    }
    EXPECT_EQ(Names(folder.Path()), c.names);
    c.check(folder);
  }
#ifndef _WIN32
  umask(oldMask);
#endif
}

}  // namespace
