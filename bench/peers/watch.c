/* Starts one program on the X display in $DISPLAY and measures it from the outside:
 *   first_ms  launch to the first moment a window of it shows more than one colour (the pixels on
 *             the screen, not the map: a window that is mapped blank or filled with one colour
 *             does not count yet)
 *   hwm_kib   its peak resident set (VmHWM) once it has settled
 *   idle_pct  CPU it used per wall second over a window after settling, while nobody touches it
 * Prints one line "first_ms hwm_kib idle_pct" and ends the program.
 *
 * usage: watch SETTLE_S IDLE_S -- program [args...]
 *
 * Only one measured program runs on the display at a time, so every top-level window there is
 * its own; no window manager is needed or wanted (it would add its own frames and redraws). */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <dirent.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_s(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0; /* windows come and go while we look at them */
}

/* More than one colour on a grid of every 3rd pixel: cheap, and a real picture always passes. */
static int has_content(XImage* img, int w, int h) {
  unsigned long first = XGetPixel(img, 0, 0);
  for (int y = 0; y < h; y += 3)
    for (int x = 0; x < w; x += 3)
      if (XGetPixel(img, x, y) != first) return 1;
  return 0;
}

static int shm_ok = 0;
static XShmSegmentInfo shm;
static XImage* shm_img = NULL;
static int shm_w = 0, shm_h = 0;

static XImage* grab(Display* d, Window win, int w, int h, int* owned) {
  *owned = 0;
  if (shm_ok) {
    if (!shm_img || w > shm_w || h > shm_h) {
      if (shm_img) {
        XShmDetach(d, &shm);
        XDestroyImage(shm_img);
        shmdt(shm.shmaddr);
        shmctl(shm.shmid, IPC_RMID, 0);
      }
      int scr = DefaultScreen(d);
      shm_img = XShmCreateImage(d, DefaultVisual(d, scr), (unsigned)DefaultDepth(d, scr), ZPixmap, NULL, &shm,
                                (unsigned)w, (unsigned)h);
      shm.shmid = shmget(IPC_PRIVATE, (size_t)shm_img->bytes_per_line * (size_t)h, IPC_CREAT | 0600);
      shm.shmaddr = shm_img->data = shmat(shm.shmid, 0, 0);
      shm.readOnly = False;
      XShmAttach(d, &shm);
      shm_w = w;
      shm_h = h;
    }
    /* The shared image may be larger than this window: only its top-left w x h is read. */
    if (XShmGetImage(d, win, shm_img, 0, 0, AllPlanes)) return shm_img;
    return NULL;
  }
  *owned = 1;
  return XGetImage(d, win, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
}

static int window_with_content(Display* d) {
  Window root = DefaultRootWindow(d), r, p, *kids = NULL;
  unsigned n = 0;
  int found = 0;
  if (!XQueryTree(d, root, &r, &p, &kids, &n)) return 0;
  for (unsigned i = 0; i < n && !found; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, kids[i], &a)) continue;
    if (a.map_state != IsViewable || a.class != InputOutput || a.width < 32 || a.height < 32) continue;
    if (shm_ok && (a.depth != DefaultDepth(d, DefaultScreen(d)))) continue;
    int owned = 0;
    XImage* img = grab(d, kids[i], a.width, a.height, &owned);
    if (!img) continue;
    found = has_content(img, a.width, a.height);
    if (owned) XDestroyImage(img);
  }
  if (kids) XFree(kids);
  return found;
}

/* Nanoseconds on a CPU, summed over the threads alive now (schedstat counts finer than the clock
 * ticks of /proc/PID/stat, which could not tell 0.0 % from 0.1 % over a few seconds). */
static long long cpu_ns(pid_t pid) {
  char path[96];
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  DIR* dir = opendir(path);
  if (!dir) return -1;
  long long total = 0;
  for (struct dirent* e; (e = readdir(dir));) {
    if (e->d_name[0] == '.') continue;
    char file[320];
    snprintf(file, sizeof file, "/proc/%d/task/%s/schedstat", (int)pid, e->d_name);
    FILE* f = fopen(file, "r");
    if (!f) continue;
    long long ns = 0;
    if (fscanf(f, "%lld", &ns) == 1) total += ns;
    fclose(f);
  }
  closedir(dir);
  return total;
}

static long hwm_kib(pid_t pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  long kib = -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) kib = strtol(line + 6, NULL, 10);
  fclose(f);
  return kib;
}

static void sleep_until(double t) {
  for (double left; (left = t - now_s()) > 0;) {
    struct timespec ts = {(time_t)left, (long)((left - (double)(time_t)left) * 1e9)};
    nanosleep(&ts, NULL);
  }
}

int main(int argc, char** argv) {
  if (argc < 5 || strcmp(argv[3], "--") != 0) {
    fprintf(stderr, "usage: watch SETTLE_S IDLE_S -- program [args...]\n");
    return 2;
  }
  const double settle = atof(argv[1]), idle = atof(argv[2]);
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "watch: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  int major, minor;
  Bool pixmaps;
  shm_ok = XShmQueryVersion(d, &major, &minor, &pixmaps);

  const double t0 = now_s();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[4], argv + 4);
    _exit(127);
  }
  double first = -1;
  while (now_s() - t0 < settle) {
    if (waitpid(pid, NULL, WNOHANG) == pid) {
      fprintf(stderr, "watch: %s ended before it settled\n", argv[4]);
      return 1;
    }
    if (window_with_content(d)) {
      first = now_s() - t0;
      break;
    }
    XSync(d, False);
    struct timespec ts = {0, 1000000};
    nanosleep(&ts, NULL);
  }
  /* Hands off while the program settles and idles: looking at its window costs it nothing, but
   * costs the X server, which would then be busy on the program's behalf. */
  sleep_until(t0 + settle);
  const long hwm = hwm_kib(pid);
  const long long c0 = cpu_ns(pid);
  const double i0 = now_s();
  sleep_until(i0 + idle);
  const long long c1 = cpu_ns(pid);
  const double i1 = now_s();
  const double pct = (c0 >= 0 && c1 >= 0) ? 100.0 * (double)(c1 - c0) / 1e9 / (i1 - i0) : -1;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200 && waitpid(pid, NULL, WNOHANG) != pid; ++i) {
    struct timespec ts = {0, 10000000};
    nanosleep(&ts, NULL);
  }
  if (waitpid(pid, NULL, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
  }
  printf("%.1f %ld %.2f\n", first < 0 ? -1.0 : first * 1000.0, hwm, pct);
  XCloseDisplay(d);
  return 0;
}
