/* Preloaded (LD_PRELOAD) into Wine's processes when the Windows tests run
 * against pseudo-terminals. A pseudo-terminal lacks two things a serial port
 * driver on Windows has, and the shim supplies them:
 *
 * - Modem lines. The TIOCMGET/TIOCMSET/TIOCMBIS/TIOCMBIC requests Wine makes
 *   for DTR and RTS fail on a pty; the shim keeps the two lines per open
 *   descriptor instead (a new open starts with both asserted, as a Linux tty
 *   does) and appends every state to the file named by KAMEYA7_MODEM_LOG:
 *       <device path> DTR=<0|1> RTS=<0|1>
 * - Exclusive use. A Windows serial port admits one opener at a time; the
 *   shim refuses (EBUSY) a second open of a terminal that is already open in
 *   the same process (wineserver opens every device).
 *
 * It also opens every terminal with O_NOCTTY: wineserver leads its own
 * session and would otherwise adopt the first pty it opens as its
 * controlling terminal, and then be hung up when that pty goes away. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#define MAX_TRACKED 64

struct tracked {
  int fd;       /* -1 = free slot */
  dev_t device; /* st_rdev of the terminal */
  int lines;    /* TIOCM_DTR | TIOCM_RTS as they stand (modem entries only) */
};

/* Terminals this process opened (exclusive-use bookkeeping). */
static struct tracked opened[MAX_TRACKED];
/* Descriptors whose modem lines the shim keeps. */
static struct tracked modem[MAX_TRACKED];
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static int initialised;

static void initialise(void) {
  if (initialised) return;
  for (int i = 0; i < MAX_TRACKED; ++i) opened[i].fd = modem[i].fd = -1;
  initialised = 1;
}

static struct tracked *find(struct tracked *table, int fd) {
  for (int i = 0; i < MAX_TRACKED; ++i)
    if (table[i].fd == fd) return &table[i];
  return NULL;
}

static int terminal_device(int fd, dev_t *device) {
  struct stat st;
  struct termios tio;
  if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return 0;
  if (tcgetattr(fd, &tio) != 0) return 0;
  *device = st.st_rdev;
  return 1;
}

static int device_open_elsewhere(dev_t device) {
  for (int i = 0; i < MAX_TRACKED; ++i)
    if (opened[i].fd >= 0 && opened[i].device == device) return 1;
  return 0;
}

/* Claims the terminal just opened as `fd`; closes it and fails with EBUSY
 * when another descriptor of this process has it. */
static int claim_terminal(int fd) {
  dev_t device;
  if (fd < 0 || !terminal_device(fd, &device)) return fd;
  pthread_mutex_lock(&lock);
  initialise();
  int result = fd;
  if (device_open_elsewhere(device)) {
    result = -1;
  } else {
    struct tracked *slot = find(opened, -1);
    if (slot) {
      slot->fd = fd;
      slot->device = device;
    }
  }
  pthread_mutex_unlock(&lock);
  if (result < 0) {
    static int (*real_close)(int);
    if (!real_close) real_close = (int (*)(int))dlsym(RTLD_NEXT, "close");
    real_close(fd);
    errno = EBUSY;
  }
  return result;
}

#define OPEN_WRAPPER(name, ...)                                       \
  {                                                                   \
    static int (*real)();                                             \
    if (!real) real = (int (*)())dlsym(RTLD_NEXT, name);              \
    mode_t mode = 0;                                                  \
    if (flags & (O_CREAT | O_TMPFILE)) {                              \
      va_list args;                                                   \
      va_start(args, flags);                                          \
      mode = va_arg(args, mode_t);                                    \
      va_end(args);                                                   \
    }                                                                 \
    return claim_terminal(real(__VA_ARGS__, flags | O_NOCTTY, mode)); \
  }

int open(const char *path, int flags, ...) OPEN_WRAPPER("open", path) int open64(const char *path, int flags, ...)
    OPEN_WRAPPER("open64", path) int openat(int dir, const char *path, int flags, ...)
        OPEN_WRAPPER("openat", dir, path) int openat64(int dir, const char *path, int flags, ...)
            OPEN_WRAPPER("openat64", dir, path)

                int close(int fd) {
  static int (*real)(int);
  if (!real) real = (int (*)(int))dlsym(RTLD_NEXT, "close");
  pthread_mutex_lock(&lock);
  initialise();
  struct tracked *entry = find(opened, fd);
  if (entry) entry->fd = -1;
  entry = find(modem, fd);
  if (entry) entry->fd = -1;
  pthread_mutex_unlock(&lock);
  return real(fd);
}

static void log_lines(int fd, int lines) {
  const char *log = getenv("KAMEYA7_MODEM_LOG");
  if (!log || !*log) return;
  char link[64], device[256];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, device, sizeof device - 1);
  if (length <= 0) return;
  device[length] = 0;
  FILE *out = fopen(log, "a");
  if (!out) return;
  fprintf(out, "%s DTR=%d RTS=%d\n", device, !!(lines & TIOCM_DTR), !!(lines & TIOCM_RTS));
  fclose(out);
}

/* The modem lines of `fd`; a descriptor seen for the first time starts as
 * a fresh open leaves a Linux tty, with both lines asserted. */
static struct tracked *modem_entry(int fd, int *is_new) {
  struct tracked *entry = find(modem, fd);
  *is_new = !entry;
  if (entry) return entry;
  entry = find(modem, -1);
  if (!entry) return NULL;
  entry->fd = fd;
  entry->lines = TIOCM_DTR | TIOCM_RTS;
  return entry;
}

static int is_modem_request(unsigned long request) {
  return request == TIOCMGET || request == TIOCMSET || request == TIOCMBIS || request == TIOCMBIC;
}

int ioctl(int fd, unsigned long request, ...) {
  static int (*real)(int, unsigned long, ...);
  if (!real) real = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
  va_list args;
  va_start(args, request);
  void *arg = va_arg(args, void *);
  va_end(args);
  const int result = real(fd, request, arg);
  if (result != -1 || !is_modem_request(request) || !arg || (errno != ENOTTY && errno != EINVAL)) return result;
  pthread_mutex_lock(&lock);
  initialise();
  int is_new = 0;
  struct tracked *entry = modem_entry(fd, &is_new);
  if (!entry) {
    pthread_mutex_unlock(&lock);
    return result;
  }
  int *value = arg;
  const int before = entry->lines;
  const int lines = TIOCM_DTR | TIOCM_RTS;
  if (request == TIOCMGET) *value = entry->lines | TIOCM_CTS | TIOCM_DSR | TIOCM_CD;
  else if (request == TIOCMSET) entry->lines = *value & lines;
  else if (request == TIOCMBIS) entry->lines |= *value & lines;
  else entry->lines &= ~(*value & lines);
  const int after = entry->lines;
  pthread_mutex_unlock(&lock);
  /* Logged outside the lock: writing the log opens and closes a file. */
  if (is_new) log_lines(fd, before);
  if (after != before) log_lines(fd, after);
  errno = 0;
  return 0;
}
