// Starts one program on the X display in $DISPLAY and measures it from outside:
// the time from fork to the mapping of its first top-level window and to the
// first drawing into that window after it was mapped, optionally
// presses a point of that window a number of times, then the CPU time that it
// (and the X server) use over a while, and at the end its peak resident memory.
//
// Usage: bench_launch [--press N X Y] [--cpu SECONDS] [--settle MS] [--xserver PID]
//                     -- PROGRAM [ARGS...]
//
// Prints one line: startup_ms=... paint_ms=... cpu_pct=... xserver_cpu_pct=... vmhwm_kib=...
// window=WxH

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void sleepMs(double ms)
{
    const double end = nowMs() + ms;
    for (double left = ms; left > 0; left = end - nowMs()) {
        timespec ts {};
        ts.tv_sec = static_cast<time_t>(left / 1e3);
        ts.tv_nsec = static_cast<long>((left - ts.tv_sec * 1e3) * 1e6);
        nanosleep(&ts, nullptr);
    }
}

// CPU time in nanoseconds that all threads of a process have run so far.
long long cpuNs(pid_t pid)
{
    long long total = 0;
    const std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(taskDir.c_str());
    if (!dir)
        return -1;
    while (dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream in(taskDir + "/" + entry->d_name + "/schedstat");
        long long runNs = 0;
        if (in >> runNs)
            total += runNs;
    }
    closedir(dir);
    return total;
}

long statusKiB(pid_t pid, const char *field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const size_t len = strlen(field);
    while (std::getline(in, line)) {
        if (line.compare(0, len, field) == 0 && line.size() > len && line[len] == ':')
            return std::strtol(line.c_str() + len + 1, nullptr, 10);
    }
    return -1;
}

// Watches the top-level windows of the program: the first one mapped, and the
// first drawing into it after that. Damage is tracked from each window's
// creation, so that no drawing is missed.
struct Watcher
{
    Display *dpy = nullptr;
    int damageEvent = 0;
    Window mapped = 0;
    double mappedAt = 0;
    double paintedAt = 0;
    std::vector<Damage> damages;

    // Stops watching, so that the X server does no work for us meanwhile.
    void finish()
    {
        XSelectInput(dpy, DefaultRootWindow(dpy), NoEventMask);
        for (Damage damage : damages)
            XDamageDestroy(dpy, damage);
        damages.clear();
        XSync(dpy, True);
    }

    void handle(const XEvent &ev)
    {
        const Window root = DefaultRootWindow(dpy);
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root
            && !ev.xcreatewindow.override_redirect) {
            damages.push_back(XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty));
        } else if (ev.type == MapNotify && !ev.xmap.override_redirect && ev.xmap.event == root
            && !mapped) {
            mapped = ev.xmap.window;
            mappedAt = nowMs();
        } else if (ev.type == damageEvent + XDamageNotify) {
            const auto &dev = reinterpret_cast<const XDamageNotifyEvent &>(ev);
            XDamageSubtract(dpy, dev.damage, None, None);
            if (mapped && dev.drawable == mapped && !paintedAt)
                paintedAt = nowMs();
        }
    }

    // Handles events until done() holds or the time is up.
    template<typename Done> bool waitFor(double timeoutMs, Done done)
    {
        const double deadline = nowMs() + timeoutMs;
        while (!done()) {
            while (XPending(dpy)) {
                XEvent ev;
                XNextEvent(dpy, &ev);
                handle(ev);
            }
            if (done())
                break;
            const double left = deadline - nowMs();
            if (left <= 0)
                return false;
            pollfd pfd { ConnectionNumber(dpy), POLLIN, 0 };
            poll(&pfd, 1, static_cast<int>(left) + 1);
        }
        return true;
    }
};

void pressWindow(Window win, int count, int x, int y)
{
    const std::string id = std::to_string(win);
    const std::string cx = std::to_string(x);
    const std::string cy = std::to_string(y);
    const std::string n = std::to_string(count);
    const pid_t pid = fork();
    if (pid == 0) {
        execlp("xdotool", "xdotool", "mousemove", "--sync", "--window", id.c_str(), cx.c_str(),
            cy.c_str(), "click", "--repeat", n.c_str(), "--delay", "40", "1",
            static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        sleepMs(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Windows of the program may go away while we watch them.
int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int pressCount = 0, pressX = 0, pressY = 0;
    double cpuSeconds = 0;
    double settleMs = 1000;
    pid_t xserver = 0;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--press" && i + 3 < argc) {
            pressCount = std::atoi(argv[++i]);
            pressX = std::atoi(argv[++i]);
            pressY = std::atoi(argv[++i]);
        } else if (arg == "--cpu" && i + 1 < argc) {
            cpuSeconds = std::atof(argv[++i]);
        } else if (arg == "--settle" && i + 1 < argc) {
            settleMs = std::atof(argv[++i]);
        } else if (arg == "--xserver" && i + 1 < argc) {
            xserver = std::atoi(argv[++i]);
        } else if (arg == "--") {
            ++i;
            break;
        } else {
            std::fprintf(stderr, "bench_launch: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (i >= argc) {
        std::fprintf(stderr,
            "usage: bench_launch [--press N X Y] [--cpu SECONDS] [--settle MS] [--xserver PID] -- "
            "PROGRAM [ARGS...]\n");
        return 2;
    }

    Display *dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "bench_launch: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXError);
    Watcher watcher;
    watcher.dpy = dpy;
    int damageError = 0;
    if (!XDamageQueryExtension(dpy, &watcher.damageEvent, &damageError)) {
        std::fprintf(stderr, "bench_launch: the X server lacks the DAMAGE extension\n");
        return 1;
    }
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    const double startedAt = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(dpy));
        // Do not outlive the measurement.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execvp(argv[i], argv + i);
        std::fprintf(stderr, "bench_launch: cannot run %s: %s\n", argv[i], std::strerror(errno));
        _exit(127);
    }

    if (!watcher.waitFor(30000, [&] { return watcher.mapped != 0; })) {
        std::fprintf(stderr, "bench_launch: no window mapped within 30 s\n");
        stop(pid);
        return 1;
    }
    const Window win = watcher.mapped;
    watcher.waitFor(30000, [&] { return watcher.paintedAt != 0; });
    watcher.finish();
    XWindowAttributes attrs {};
    XGetWindowAttributes(dpy, win, &attrs);

    // Let any deferred start-up work finish.
    sleepMs(settleMs);
    if (pressCount > 0) {
        pressWindow(win, pressCount, pressX, pressY);
        sleepMs(1000);
    }

    double cpuPct = -1, xserverPct = -1;
    if (cpuSeconds > 0) {
        const long long cpu0 = cpuNs(pid);
        const long long x0 = xserver ? cpuNs(xserver) : 0;
        const double t0 = nowMs();
        sleepMs(cpuSeconds * 1e3);
        const long long cpu1 = cpuNs(pid);
        const long long x1 = xserver ? cpuNs(xserver) : 0;
        const double elapsedNs = (nowMs() - t0) * 1e6;
        cpuPct = 100.0 * static_cast<double>(cpu1 - cpu0) / elapsedNs;
        if (xserver)
            xserverPct = 100.0 * static_cast<double>(x1 - x0) / elapsedNs;
    }

    const long hwm = statusKiB(pid, "VmHWM");
    std::printf("startup_ms=%.1f paint_ms=%.1f cpu_pct=%.3f xserver_cpu_pct=%.3f vmhwm_kib=%ld "
                "window=%dx%d\n",
        watcher.mappedAt - startedAt, watcher.paintedAt ? watcher.paintedAt - startedAt : -1.0,
        cpuPct, xserverPct, hwm, attrs.width, attrs.height);
    std::fflush(stdout);
    stop(pid);
    XCloseDisplay(dpy);
    return 0;
}
