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
#include <utility>
#include <vector>

#include "BinaryFile.h"
#include "Errors.h"
#include "FaultyFiles.h"
#include "TransferTestSupport.h"

#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "PlantedLink.h"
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
  struct stat st = {};
  return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Runs Save in a child process that `prepare` readies first (false: it could
// not); the error text, or what went wrong with the child.
std::string SaveInChild(const std::string& path, const std::function<bool()>& prepare) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (!prepare()) _exit(2);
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

// Runs Save as an ordinary user: in a child process that has become nobody
// when the tests run as root, here otherwise. Nothing when root has no such
// account to become.
std::optional<std::string> SaveUnprivileged(const std::string& path) {
  if (geteuid() != 0) return Save(path);
  const passwd* nobody = getpwnam("nobody");
  if (!nobody) return std::nullopt;
  const uid_t uid = nobody->pw_uid;
  const gid_t gid = nobody->pw_gid;
  return SaveInChild(path, [&] { return setgroups(0, nullptr) == 0 && setgid(gid) == 0 && setuid(uid) == 0; });
}

// Makes the test's folder shared: sticky and writable by everyone, owned by
// `owner` where the test may give it away (as root).
void Share(const TempFolder& d, uid_t owner) {
  if (geteuid() == 0) {
    EXPECT_EQ(chown(d.Path().c_str(), owner, owner), 0);
  }
  chmod(d.Path().c_str(), 01777);
}
#endif

struct SaveCase {
  const char* existing;  // what is at the target's name before the save
  std::function<void(const TempFolder&)> arrange;
  bool unprivileged;            // the save runs as an ordinary user
  bool asRootOnly;              // only root can arrange it (a file of another owner)
  std::string refusal;          // part of the error text; empty when the save succeeds
  std::set<std::string> names;  // the folder's names afterwards: no temporary left
  std::function<void(const TempFolder&)> check;
};

const SaveCase SaveCases[] = {
    {"nothing",
     [](const TempFolder&) {},
     false,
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
    {"a file of mode 7600: set-id and sticky bits are not copied",
     [](const TempFolder& d) {
       WriteBytes(d.File("t.krn"), OldBytes);
       chmod(d.File("t.krn").c_str(), 07600);
     },
     false,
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
     false,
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
     false,
     "",
     {"t.krn", "victim", "t.krn.~tmp", "t.krn.tmp", ".t.krn.tmp", "t.krn~"},
     [](const TempFolder& d) {
       EXPECT_EQ(FileBytes(d.File("t.krn")), NewBytes);
       EXPECT_EQ(FileBytes(d.File("victim")), OldBytes);
       EXPECT_TRUE(fs::is_symlink(d.File("t.krn.~tmp")));
     }},
    // Links, as the kernel's rule for shared folders would follow them.
    {"one's own link in a shared folder",
     [](const TempFolder& d) {
       Share(d, geteuid());
       fs::create_directory(d.File("real"));
       WriteBytes(d.File("real/crane.krn"), OldBytes);
       fs::create_symlink("real/crane.krn", d.File("t.krn"));
     },
     false,
     false,
     "",
     {"real", "t.krn"},
     [](const TempFolder& d) {
       EXPECT_TRUE(fs::is_symlink(d.File("t.krn")));
       EXPECT_EQ(FileBytes(d.File("real/crane.krn")), NewBytes);
     }},
    {"another user's link in a shared folder",
     [](const TempFolder& d) {
       Share(d, geteuid());
       WriteBytes(d.File("victim"), OldBytes);
       fs::create_symlink("victim", d.File("t.krn"));
       EXPECT_EQ(lchown(d.File("t.krn").c_str(), PlanterUid, PlanterUid), 0);
     },
     false,
     true,
     "another user",
     {"victim", "t.krn"},
     [](const TempFolder& d) { EXPECT_EQ(FileBytes(d.File("victim")), OldBytes); }},
    {"another user's link in a shared folder, saved as an ordinary user",
     [](const TempFolder& d) {
       Share(d, PlanterUid);  // the link is root's, the folder a third user's
       WriteBytes(d.File("victim"), OldBytes);
       chmod(d.File("victim").c_str(), 0666);  // the user may write it: the link is what is refused
       fs::create_symlink("victim", d.File("t.krn"));
     },
     true,
     true,
     "another user",
     {"victim", "t.krn"},
     [](const TempFolder& d) { EXPECT_EQ(FileBytes(d.File("victim")), OldBytes); }},
    {"another user's link in a sticky folder not writable by everyone (01775), followed as the kernel allows",
     [](const TempFolder& d) {
       Share(d, geteuid());
       chmod(d.Path().c_str(), 01775);
       WriteBytes(d.File("real"), OldBytes);
       fs::create_symlink("real", d.File("t.krn"));
       EXPECT_EQ(lchown(d.File("t.krn").c_str(), PlanterUid, PlanterUid), 0);
     },
     false,
     true,
     "",
     {"real", "t.krn"},
     [](const TempFolder& d) { EXPECT_EQ(FileBytes(d.File("real")), NewBytes); }},
    {"another user's file in a shared folder, saved by root",
     [](const TempFolder& d) {
       Share(d, geteuid());
       WriteBytes(d.File("t.krn"), OldBytes);
       chmod(d.File("t.krn").c_str(), 06666);
       EXPECT_EQ(chown(d.File("t.krn").c_str(), PlanterUid, PlanterUid), 0);
     },
     false,
     true,
     "another user",
     {"t.krn"},
     [](const TempFolder& d) { EXPECT_EQ(FileBytes(d.File("t.krn")), OldBytes); }},
    {"the shared folder's owner's link",
     [](const TempFolder& d) {
       Share(d, PlanterUid);
       WriteBytes(d.File("real"), OldBytes);
       fs::create_symlink("real", d.File("t.krn"));
       EXPECT_EQ(lchown(d.File("t.krn").c_str(), PlanterUid, PlanterUid), 0);
     },
     false,
     true,
     "",
     {"real", "t.krn"},
     [](const TempFolder& d) { EXPECT_EQ(FileBytes(d.File("real")), NewBytes); }},
    {"a link to a missing file",
     [](const TempFolder& d) {
       fs::create_directory(d.File("real"));
       fs::create_symlink("real/new.krn", d.File("t.krn"));
     },
     false,
     false,
     "",
     {"real", "t.krn"},
     [](const TempFolder& d) {
       EXPECT_TRUE(fs::is_symlink(d.File("t.krn")));
       EXPECT_EQ(FileBytes(d.File("real/new.krn")), NewBytes);
     }},
    {"a loop of links",
     [](const TempFolder& d) {
       fs::create_symlink("loop", d.File("t.krn"));
       fs::create_symlink("t.krn", d.File("loop"));
     },
     false,
     false,
     std::generic_category().message(ELOOP),
     {"loop", "t.krn"},
     [](const TempFolder& d) { EXPECT_TRUE(fs::is_symlink(d.File("t.krn"))); }},
    {"a named pipe",
     [](const TempFolder& d) { ASSERT_EQ(mkfifo(d.File("t.krn").c_str(), 0600), 0); },
     false,
     false,
     "it is a named pipe, not a file",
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
     false,
     "it is a directory, not a file",
     {"t.krn"},
     [](const TempFolder& d) { EXPECT_TRUE(fs::is_directory(d.File("t.krn"))); }},
};

TEST(SafeSave, EachKindOfExistingTarget) {
#ifndef _WIN32
  const mode_t oldMask = umask(027);
#endif
  for (const SaveCase& c : SaveCases) {
    SCOPED_TRACE(c.existing);
#ifndef _WIN32
    if (c.asRootOnly && geteuid() != 0) {
      std::cout << "skipped (only root can arrange it): " << c.existing << std::endl;
      continue;
    }
#endif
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

// The temporary file never opens what is already at its name: a file there
// stays as it was, a link there leads nowhere, and the save takes another
// name.
TEST(SafeSave, TheTemporaryIsCreatedExclusivelyAndNeverThroughALink) {
  struct Case {
    const char* planted;
    std::function<void(const TempFolder&, const std::string& name)> plant;
  };
  const Case cases[] = {
      {"a file", [](const TempFolder&, const std::string& name) { WriteBytes(name, OldBytes); }},
#ifndef _WIN32
      {"a link to another file",
       [](const TempFolder& d, const std::string& name) { fs::create_symlink(d.File("victim"), name); }},
#endif
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted);
    TempFolder folder;
    WriteBytes(folder.File("victim"), OldBytes);
    WriteBytes(folder.File("t.krn"), OldBytes);
    std::string planted;
    FaultyFiles files(SaveStep::None, {});
    files.beforeCreate = [&](const std::string& temporary) {
      if (!planted.empty()) return;
      planted = temporary;
      c.plant(folder, temporary);
    };
    EXPECT_EQ(Save(folder.File("t.krn")), "");
    EXPECT_EQ(files.creates, 2);
    EXPECT_EQ(FileBytes(folder.File("t.krn")), NewBytes);
    EXPECT_EQ(FileBytes(folder.File("victim")), OldBytes);
    EXPECT_EQ(FileBytes(planted), OldBytes);  // the file itself, or the victim through the link
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string>{"t.krn", "victim", fs::path(planted).filename().string()}));
  }
}

// The temporary's name is short: a name as long as a folder allows saves.
TEST(SafeSave, ANameOfTheLongestLengthSaves) {
  TempFolder folder;
  const std::string name = std::string(251, 'x') + ".krn";
  WriteBytes(folder.File(name), OldBytes);
  EXPECT_EQ(Save(folder.File(name)), "");
  EXPECT_EQ(FileBytes(folder.File(name)), NewBytes);
  EXPECT_EQ(Names(folder.Path()), std::set<std::string>{name});
}

#ifndef _WIN32
// A symbolic link as a folder of the path, in each position: followed only
// as the kernel's rule for links in shared folders would, whatever the
// system enforces, for root and for nobody alike. The links lead to a copy
// of the path's folders that the saver may write, so the link alone is what
// a refusal comes from.
TEST(SafeSave, AFolderLinkInAnyPositionOfThePathIsFollowedOnlyAsTheSharedFolderRuleAllows) {
  const passwd* nobody = getpwnam("nobody");
  if (geteuid() != 0 || !nobody) {
    std::cout << "skipped (only root can give a link another owner)" << std::endl;
    return;
  }
  struct Case {
    const char* what;
    int position;       // of the link among the path's three folders
    bool planters;      // the link is another user's (else the saver's own)
    mode_t folderMode;  // of the folder holding the link (root's)
    bool refused;
  };
  const Case cases[] = {
      {"another user's link as the first folder", 0, true, 01777, true},
      {"another user's link as the middle folder", 1, true, 01777, true},
      {"another user's link as the last folder", 2, true, 01777, true},
      {"one's own link as the middle folder", 1, false, 01777, false},
      {"another user's link in a sticky folder not writable by everyone", 1, true, 01775, false},
  };
  const std::string parts[] = {"p1", "p2", "p3"};
  for (const bool asNobody : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (asNobody ? ", as nobody" : ", as root"));
      TempFolder d;
      chmod(d.Path().c_str(), 0755);
      std::string victim = d.File("home"), real = d.Path();
      fs::create_directory(victim);
      chmod(victim.c_str(), 0777);
      for (int i = 0; i < 3; ++i) {
        victim += "/" + parts[i];
        fs::create_directory(victim);
        chmod(victim.c_str(), 0777);
      }
      WriteBytes(victim + "/t.krn", OldBytes);
      chmod((victim + "/t.krn").c_str(), 0666);
      for (int i = 0; i < c.position; ++i) {
        real += "/" + parts[i];
        fs::create_directory(real);
      }
      chmod(real.c_str(), c.folderMode);
      const std::string link = real + "/" + parts[c.position];
      std::string leadsTo = d.File("home");
      for (int i = 0; i <= c.position; ++i) leadsTo += "/" + parts[i];
      fs::create_symlink(leadsTo, link);
      const uid_t owner = c.planters ? PlanterUid : asNobody ? nobody->pw_uid : 0;
      ASSERT_EQ(lchown(link.c_str(), owner, owner), 0);
      std::string path = link;
      for (int i = c.position + 1; i < 3; ++i) path += "/" + parts[i];
      path += "/t.krn";
      const auto becomeNobody = [&] {
        return setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0;
      };
      const std::string error = asNobody ? SaveInChild(path, becomeNobody) : Save(path);
      if (c.refused) {
        EXPECT_NE(error.find("another user"), std::string::npos) << error;
        EXPECT_NE(error.find("\"" + link + "\""), std::string::npos) << error;  // names the link
        EXPECT_EQ(FileBytes(victim + "/t.krn"), OldBytes);
      } else {
        EXPECT_EQ(error, "");
        EXPECT_EQ(FileBytes(victim + "/t.krn"), NewBytes);
      }
      EXPECT_EQ(Names(victim), std::set<std::string>{"t.krn"});
    }
  }
}

// The save's folder `evil` swapped for a link to the folder `home` (the
// real one moved aside to `moved`) between two calls of the file system, at
// each step of the save in turn: the save lands in the folder it checked or
// fails, `home` is untouched and holds no temporary. As root the link is
// another user's in a shared folder, so a swap before the walk reaches
// `evil` is refused too; for anyone else such a swap makes a path the user
// may follow, and only the swaps after it are tried.
TEST(SafeSave, AFolderSwappedAtAnyStepOfTheSaveChangesNothingOutsideTheFolderChecked) {
  const bool foreignLink = geteuid() == 0;
  const auto arrange = [](const TempFolder& d) {
    Share(d, geteuid());
    fs::create_directory(d.File("evil"));
    fs::create_directory(d.File("home"));
    WriteBytes(d.File("evil/x.krn"), OldBytes);
    WriteBytes(d.File("home/x.krn"), OldBytes);
  };
  const auto swap = [foreignLink](const TempFolder& d) {
    fs::rename(d.File("evil"), d.File("moved"));
    fs::create_symlink(d.File("home"), d.File("evil"));
    if (foreignLink) {
      EXPECT_EQ(lchown(d.File("evil").c_str(), PlanterUid, PlanterUid), 0);
    }
  };
  std::vector<std::pair<SaveStep, std::string>> steps;
  {
    TempFolder d;
    arrange(d);
    FaultyFiles files(SaveStep::None, {});
    files.beforeStep = [&](SaveStep step, const std::string& name) { steps.emplace_back(step, name); };
    ASSERT_EQ(Save(d.File("evil/x.krn")), "");
  }
  std::size_t reached = 0;  // the step that examines `evil`
  while (reached < steps.size() && steps[reached] != std::make_pair(SaveStep::Examine, std::string("evil"))) ++reached;
  ASSERT_LT(reached, steps.size());
  for (std::size_t k = foreignLink ? 0 : reached + 1; k < steps.size(); ++k) {
    SCOPED_TRACE("swapped before step " + std::to_string(k) + " (" + steps[k].second + ")");
    TempFolder d;
    arrange(d);
    std::size_t call = 0;
    std::string error;
    {
      FaultyFiles files(SaveStep::None, {});
      files.beforeStep = [&](SaveStep, const std::string&) {
        if (call++ == k) swap(d);
      };
      error = Save(d.File("evil/x.krn"));
    }
    ASSERT_GT(call, k);
    EXPECT_EQ(FileBytes(d.File("home/x.krn")), OldBytes);
    EXPECT_EQ(Names(d.File("home")), std::set<std::string>{"x.krn"});
    EXPECT_EQ(Names(d.File("moved")), std::set<std::string>{"x.krn"});
    EXPECT_EQ(FileBytes(d.File("moved/x.krn")), error.empty() ? NewBytes : OldBytes) << error;
    if (k <= reached) {
      EXPECT_NE(error.find("another user"), std::string::npos) << error;
    } else if (k == reached + 1) {
      EXPECT_NE(error, "");  // examined as a folder, a link when opened: never opened through it
    } else {
      EXPECT_EQ(error, "");
    }
  }
}

// The system refuses the last bytes (a full disk; here a file size limit):
// the old file stays whole, for the bytes that did reach the temporary file
// never take its place.
TEST(SafeSave, ASaveRefusedItsLastBytesKeepsTheOldFile) {
  TempFolder folder;
  WriteBytes(folder.File("t.krn"), OldBytes);
  const std::string error = SaveInChild(folder.File("t.krn"), [] {
    const rlimit limit{4096, 4096};
    std::signal(SIGXFSZ, SIG_IGN);
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  });
  EXPECT_NE(error.find(std::generic_category().message(EFBIG)), std::string::npos) << error;
  EXPECT_NE(error.find("\"" + folder.File("t.krn") + "\""), std::string::npos) << error;
  EXPECT_EQ(FileBytes(folder.File("t.krn")), OldBytes);
  EXPECT_EQ(Names(folder.Path()), std::set<std::string>{"t.krn"});
}
#endif

}  // namespace
