// SPDX-License-Identifier: MIT
// xbench: one measured run of a desktop program on a private X server.
//
//   xbench [options] -- PROGRAM ARGS...
//
// It listens on the root window (SubstructureNotify) before it starts the
// program, so no map can be missed, and waits for events with poll(): every
// time is taken when the event arrives, never by polling the window tree.
// Run it on an X server without a window manager: top-level windows are then
// children of the root and their MapNotify is the map itself (a manager
// would reparent them into frames first).
//
// What it measures, printed one "key value" per line:
//   startup_ms     from just before posix_spawn to the MapNotify of the first
//                  top-level window (override-redirect ones excepted) whose
//                  WM_NAME or _NET_WM_NAME is --title, or of any with no title
//   startup_cpu_ms the processor time the program had used by then
//   rss_kb pss_kb  /proc/PID/smaps_rollup once that window has painted and
//                  stayed still for --settle-ms
// With --dialog-title, also:
//   open_first_ms  from a synthetic click (XTest) on the picture button to the
//                  MapNotify of the dialog, the first time
//   open_later_ms  the same for each later opening (the dialog is closed with
//                  Escape in between)
//   paint_first_ms, paint_later_ms  from the same click to the dialog's
//                  first repaint (XDamage) after its map
//   step_ms        from a synthetic key (Up or Down) on the dialog's first
//                  track to the first XDamage report of the dialog window that
//                  touches the preview area: the repaint reaching the server
//
// Every place clicked or watched is where --layout FILE, the forms' layout
// table at the program's density (tintbox_form_layout, app/formlayout.cpp),
// puts it: the picture button GetColorBtn of Form1 in the main window's
// client area, which is the bottom of the window (the menu bar is above
// it), and tRed and ColorPanel of GetColorForm in the dialog, which is all
// client area. Each window must be as wide as the table's client area.
#include "layout.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

// A failed measurement; main reports it after the program has been stopped.
struct Failure {
    std::string why;
};

[[noreturn]] void Die(const std::string& why)
{
    throw Failure { why };
}

struct Options {
    std::string title; // empty: any top-level window
    std::string dialogTitle; // empty: start-up and memory only
    int openings = 6; // first and later
    int steps = 20;
    int settleMs = 300;
    int timeoutMs = 30000;
    std::string log = "/dev/null";
    std::string layout; // the forms' layout table; needed with dialogTitle
    std::vector<char*> command;
};

struct Rect {
    int x, y, w, h;
    bool Intersects(const Rect& o) const
    {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

struct TopLevel {
    xcb_damage_damage_t damage = 0;
    std::optional<std::string> title; // read at its first map
    bool mapped = false;
};

struct Damage {
    xcb_window_t window;
    Rect area;
    Clock::time_point at;
};

// What one wait is looking for; the event loop hands every event to it.
struct Waiter {
    virtual ~Waiter() = default;
    virtual bool OnMap(xcb_window_t, Clock::time_point) { return false; }
    virtual bool OnUnmap(xcb_window_t) { return false; }
    virtual bool OnDamage(const Damage&) { return false; }
};

// A line of the layout table (layout.h); a missing one ends the run.
Rect FromLayout(
    const std::string& file, const std::string& kind, const std::string& form, const std::string& name = "")
{
    const std::optional<LayoutRect> found = ReadLayout(file, kind, form, name);
    if (!found)
        Die("no " + kind + " " + form + " " + name + " in the layout table " + file);
    return Rect { found->x, found->y, found->w, found->h };
}

class Session {
public:
    explicit Session(const Options& options)
        : opt(options)
    {
        conn = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(conn))
            Die("cannot connect to the X server in DISPLAY");
        root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;

        const xcb_query_extension_reply_t* damageExt = xcb_get_extension_data(conn, &xcb_damage_id);
        if (!damageExt || !damageExt->present)
            Die("the X server has no DAMAGE extension");
        damageEvent = damageExt->first_event;
        free(xcb_damage_query_version_reply(conn, xcb_damage_query_version(conn, 1, 1), nullptr));
        const xcb_query_extension_reply_t* testExt = xcb_get_extension_data(conn, &xcb_test_id);
        if (!testExt || !testExt->present)
            Die("the X server has no XTEST extension");

        wmName = Atom("WM_NAME");
        netWmName = Atom("_NET_WM_NAME");

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
        LoadKeymap();
        xcb_flush(conn);
    }

    ~Session()
    {
        Stop();
        xcb_disconnect(conn);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Run()
    {
        // Start-up.
        const Clock::time_point start = Clock::now();
        Spawn();
        const auto main = WaitMap(opt.title, opt.timeoutMs);
        if (!main)
            Die("the main window did not map within the time-out");
        Print("startup_ms", Ms(main->second - start).count());
        Print("startup_cpu_ms", CpuMs());
        mainWindow = main->first;

        WaitQuiet(mainWindow, opt.settleMs, 5000);
        ReadMemory();
        if (opt.dialogTitle.empty())
            return;

        // First opening, then the track steps while it is open.
        const Rect mainRect = Geometry(mainWindow);
        const Rect client = ClientOf(mainRect, "Form1");
        const Rect button = FromLayout(opt.layout, "control", "Form1", "GetColorBtn");
        const int buttonX = mainRect.x + client.x + button.x + button.w / 2;
        const int buttonY = mainRect.y + client.y + button.y + button.h / 2;
        xcb_window_t dialog = 0;
        for (int opening = 0; opening < opt.openings; ++opening) {
            MovePointer(buttonX, buttonY);
            WaitQuiet(mainWindow, 100, 2000);
            const Clock::time_point click = Clock::now();
            Click();
            const auto map = WaitMap(opt.dialogTitle, 10000);
            if (!map)
                Die("the dialog did not map after a click on the picture button");
            Print(opening == 0 ? "open_first_ms" : "open_later_ms", Ms(map->second - click).count());
            dialog = map->first;
            if (const auto painted = WaitDamage(dialog, { 0, 0, 1 << 15, 1 << 15 }, 5000))
                Print(opening == 0 ? "paint_first_ms" : "paint_later_ms", Ms(*painted - click).count());
            xcb_set_input_focus(conn, XCB_INPUT_FOCUS_POINTER_ROOT, dialog, XCB_CURRENT_TIME);
            xcb_flush(conn);
            WaitQuiet(dialog, 150, 3000);
            if (opening == 0)
                TrackSteps(dialog);
            PressKey(Escape);
            if (!WaitUnmap(dialog, 5000))
                Die("the dialog did not close on Escape");
            WaitQuiet(mainWindow, 100, 2000);
        }
    }

private:
    static constexpr uint32_t Escape = 0xff1b, Up = 0xff52, Down = 0xff54;

    xcb_atom_t Atom(const char* name)
    {
        auto* reply = xcb_intern_atom_reply(
            conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        if (!reply)
            Die(std::string("cannot intern ") + name);
        const xcb_atom_t atom = reply->atom;
        free(reply);
        return atom;
    }

    void LoadKeymap()
    {
        const xcb_setup_t* setup = xcb_get_setup(conn);
        minKeycode = setup->min_keycode;
        const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        auto* reply = xcb_get_keyboard_mapping_reply(
            conn, xcb_get_keyboard_mapping(conn, minKeycode, count), nullptr);
        if (!reply)
            Die("cannot read the keyboard mapping");
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int length = xcb_get_keyboard_mapping_keysyms_length(reply);
        perKeycode = reply->keysyms_per_keycode;
        keysyms.assign(syms, syms + length);
        free(reply);
    }

    xcb_keycode_t Keycode(uint32_t keysym) const
    {
        for (std::size_t i = 0; i < keysyms.size(); ++i)
            if (keysyms[i] == keysym)
                return static_cast<xcb_keycode_t>(minKeycode + static_cast<int>(i) / perKeycode);
        Die("no keycode for a key the benchmark needs");
    }

    void Spawn()
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, opt.log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        std::vector<char*> argv = opt.command;
        argv.push_back(nullptr);
        const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
            Die(std::string("cannot start ") + argv[0] + ": " + std::strerror(error));
        pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    }

    void Stop()
    {
        if (pid <= 0)
            return;
        kill(pid, SIGTERM);
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                break;
            }
            if (pidfd >= 0) {
                pollfd p { pidfd, POLLIN, 0 };
                poll(&p, 1, 100);
            } else {
                usleep(100000);
            }
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = 0;
        }
        if (pidfd >= 0)
            close(pidfd);
        pidfd = -1;
    }

    std::string Title(xcb_window_t window)
    {
        for (xcb_atom_t property : { netWmName, wmName }) {
            auto* reply = xcb_get_property_reply(conn,
                xcb_get_property(conn, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr);
            if (!reply)
                continue;
            const int length = xcb_get_property_value_length(reply);
            std::string text(
                static_cast<const char*>(xcb_get_property_value(reply)), static_cast<std::size_t>(length));
            free(reply);
            if (!text.empty())
                return text;
        }
        return {};
    }

    Rect Geometry(xcb_window_t window)
    {
        auto* reply = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr);
        if (!reply)
            Die("a window went away while it was measured");
        const Rect r { reply->x, reply->y, reply->width, reply->height };
        free(reply);
        return r;
    }

    // Hands events to the waiter until it is satisfied or the time is up;
    // false on time-out. Fails when the program exits.
    bool Wait(Waiter& waiter, int timeoutMs)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
                const bool done = Dispatch(event, waiter, Clock::now());
                free(event);
                if (done)
                    return true;
            }
            if (xcb_connection_has_error(conn))
                Die("the X connection broke");
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd fds[2] = { { xcb_get_file_descriptor(conn), POLLIN, 0 }, { pidfd, POLLIN, 0 } };
            poll(fds, pidfd >= 0 ? 2 : 1, static_cast<int>(left.count()));
            if (pidfd >= 0 && (fds[1].revents & POLLIN)) {
                waitpid(pid, nullptr, 0);
                pid = 0;
                Die("the program exited during the measurement (see its log)");
            }
        }
    }

    bool Dispatch(xcb_generic_event_t* event, Waiter& waiter, Clock::time_point at)
    {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (e->parent == root && !e->override_redirect) {
                TopLevel& t = windows[e->window];
                t.damage = xcb_generate_id(conn);
                xcb_damage_create(conn, t.damage, e->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
                xcb_flush(conn);
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
            auto it = windows.find(e->window);
            if (e->event == root && !e->override_redirect && it != windows.end()) {
                it->second.mapped = true;
                return waiter.OnMap(e->window, at);
            }
        } else if (type == XCB_UNMAP_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            auto it = windows.find(e->window);
            if (it != windows.end()) {
                it->second.mapped = false;
                return waiter.OnUnmap(e->window);
            }
        } else if (type == XCB_DESTROY_NOTIFY) {
            windows.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
        } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
            const auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            return waiter.OnDamage(
                { e->drawable, { e->area.x, e->area.y, e->area.width, e->area.height }, at });
        }
        return false;
    }

    // The first map of a top-level window with that title (any when empty).
    std::optional<std::pair<xcb_window_t, Clock::time_point>> WaitMap(const std::string& title, int timeoutMs)
    {
        struct MapWaiter : Waiter {
            Session* s;
            const std::string& title;
            std::optional<std::pair<xcb_window_t, Clock::time_point>> found;
            MapWaiter(Session* session, const std::string& t)
                : s(session)
                , title(t)
            {
            }
            bool OnMap(xcb_window_t w, Clock::time_point at) override
            {
                TopLevel& t = s->windows[w];
                if (!t.title)
                    t.title = s->Title(w);
                if (!title.empty() && *t.title != title)
                    return false;
                found = { w, at };
                return true;
            }
        } waiter(this, title);
        Wait(waiter, timeoutMs);
        return waiter.found;
    }

    bool WaitUnmap(xcb_window_t window, int timeoutMs)
    {
        struct UnmapWaiter : Waiter {
            xcb_window_t w;
            explicit UnmapWaiter(xcb_window_t window)
                : w(window)
            {
            }
            bool OnUnmap(xcb_window_t u) override { return u == w; }
        } waiter(window);
        return Wait(waiter, timeoutMs);
    }

    // Until the window has gone `quietMs` without a repaint (at most maxMs).
    void WaitQuiet(xcb_window_t window, int quietMs, int maxMs)
    {
        struct AnyDamage : Waiter {
            xcb_window_t w;
            explicit AnyDamage(xcb_window_t window)
                : w(window)
            {
            }
            bool OnDamage(const Damage& d) override { return d.window == w; }
        } waiter(window);
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(maxMs);
        while (Clock::now() < deadline && Wait(waiter, quietMs)) { }
    }

    // The time of the first repaint of `window` that touches `area`.
    std::optional<Clock::time_point> WaitDamage(xcb_window_t window, Rect area, int timeoutMs)
    {
        struct AreaDamage : Waiter {
            xcb_window_t w;
            Rect r;
            std::optional<Clock::time_point> at;
            AreaDamage(xcb_window_t window, Rect area)
                : w(window)
                , r(area)
            {
            }
            bool OnDamage(const Damage& d) override
            {
                if (d.window != w || !d.area.Intersects(r))
                    return false;
                at = d.at;
                return true;
            }
        } waiter(window, area);
        Wait(waiter, timeoutMs);
        return waiter.at;
    }

    // The client area of a window of the form, in the window: it fills the
    // window's width and ends at its bottom edge.
    Rect ClientOf(const Rect& window, const std::string& form) const
    {
        const Rect table = FromLayout(opt.layout, "form", form);
        if (window.w != table.w || window.h < table.h)
            Die("the window of " + form + " is " + std::to_string(window.w) + " x " + std::to_string(window.h)
                + ", the layout table's client area " + std::to_string(table.w) + " x "
                + std::to_string(table.h));
        return { 0, window.h - table.h, table.w, table.h };
    }

    void TrackSteps(xcb_window_t dialog)
    {
        const Rect d = Geometry(dialog);
        const Rect client = ClientOf(d, "GetColorForm");
        // In the dialog window, where its damage reports are.
        const auto inWindow = [&client](Rect r) { return Rect { client.x + r.x, client.y + r.y, r.w, r.h }; };
        const Rect preview = inWindow(FromLayout(opt.layout, "control", "GetColorForm", "ColorPanel"));
        const Rect track = inWindow(FromLayout(opt.layout, "control", "GetColorForm", "tRed"));
        // A click in the middle of the first track gives it the focus (and
        // moves it a page toward the click, away from both ends).
        MovePointer(d.x + track.x + track.w / 2, d.y + track.y + track.h / 2);
        WaitQuiet(dialog, 100, 2000);
        Click();
        WaitQuiet(dialog, 200, 3000);

        uint32_t key = Down;
        int misses = 0;
        for (int step = 0; step < opt.steps;) {
            const Clock::time_point pressed = Clock::now();
            PressKey(key);
            const auto painted = WaitDamage(dialog, preview, 1000);
            if (painted) {
                Print("step_ms", Ms(*painted - pressed).count());
                ++step;
                misses = 0;
            } else if (++misses == 2) {
                Die("a key on the track did not repaint the preview");
            }
            key = key == Down ? Up : Down; // back and forth, never at an end
            WaitQuiet(dialog, 60, 2000);
        }
    }

    void MovePointer(int x, int y)
    {
        xcb_test_fake_input(conn, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<int16_t>(x),
            static_cast<int16_t>(y), 0);
        xcb_flush(conn);
    }

    void Click()
    {
        xcb_test_fake_input(conn, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(conn, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(conn);
    }

    void PressKey(uint32_t keysym)
    {
        const xcb_keycode_t code = Keycode(keysym);
        xcb_test_fake_input(conn, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(conn, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(conn);
    }

    void ReadMemory()
    {
        // After the heading line, lines "Name:  value kB".
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string line;
        while (std::getline(rollup, line)) {
            const auto kb = [&line](const char* name) -> std::optional<double> {
                if (line.rfind(name, 0) != 0)
                    return std::nullopt;
                return std::strtod(line.c_str() + std::strlen(name), nullptr);
            };
            if (const auto rss = kb("Rss:"))
                Print("rss_kb", *rss);
            else if (const auto pss = kb("Pss:"))
                Print("pss_kb", *pss);
        }
    }

    // The processor time the program has used so far, all its threads
    // together (the first field of each thread's schedstat, in ns): a figure
    // that a busy machine disturbs far less than the wall-clock time.
    double CpuMs() const
    {
        double ns = 0;
        std::error_code error;
        const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
        for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
            std::ifstream schedstat(task.path() / "schedstat");
            double run = 0;
            if (schedstat >> run)
                ns += run;
        }
        return ns / 1e6;
    }

    static void Print(const char* key, double value)
    {
        std::printf("%s %.3f\n", key, value);
        std::fflush(stdout);
    }

    const Options& opt;
    xcb_connection_t* conn = nullptr;
    xcb_window_t root = 0;
    uint8_t damageEvent = 0;
    xcb_atom_t wmName = 0, netWmName = 0;
    xcb_keycode_t minKeycode = 0;
    int perKeycode = 1;
    std::vector<xcb_keysym_t> keysyms;
    std::map<xcb_window_t, TopLevel> windows;
    xcb_window_t mainWindow = 0;
    pid_t pid = 0;
    int pidfd = -1;
};

int Number(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 0 || value > 1000000)
        Die(std::string("not a count: ") + text);
    return static_cast<int>(value);
}

Options Parse(int argc, char** argv)
{
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> char* {
            if (i + 1 >= argc)
                Die("missing value after " + a);
            return argv[++i];
        };
        if (a == "--")
            break;
        if (a == "--title")
            o.title = value();
        else if (a == "--dialog-title")
            o.dialogTitle = value();
        else if (a == "--openings")
            o.openings = Number(value());
        else if (a == "--steps")
            o.steps = Number(value());
        else if (a == "--settle-ms")
            o.settleMs = Number(value());
        else if (a == "--timeout-ms")
            o.timeoutMs = Number(value());
        else if (a == "--log")
            o.log = value();
        else if (a == "--layout")
            o.layout = value();
        else
            Die("unknown option " + a);
    }
    for (++i; i < argc; ++i)
        o.command.push_back(argv[i]);
    if (o.command.empty() || (!o.dialogTitle.empty() && o.layout.empty()))
        Die("usage: xbench [--title T] [--dialog-title D --layout FILE] [--openings N] [--steps N] "
            "[--settle-ms N] [--timeout-ms N] [--log FILE] -- PROGRAM ARGS...");
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    signal(SIGPIPE, SIG_IGN);
    try {
        const Options options = Parse(argc, argv);
        Session session(options);
        session.Run();
    } catch (const Failure& failure) {
        std::fprintf(stderr, "xbench: %s\n", failure.why.c_str());
        return 1;
    }
    return 0;
}
