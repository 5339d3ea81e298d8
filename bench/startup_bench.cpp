// Usage: startup_bench [-n RUNS] [-s SETTLE_MS] [-v] [--ours PROGRAM] [--bare PROGRAM]
//                      [--large-bare PROGRAM] [--also LABEL=PROGRAM]...

// Start-up benchmark: compares the program's main window with a bare Qt Widgets window, as a
// user starting it on a fresh desktop would see it, and with the same bare window at the main
// window's size. Every run gets its own Xvfb server and its own D-Bus session bus, and the
// programs take turns. For each run it takes the time from
// just before exec() until the X server maps the window with the expected title, and until the
// first drawing into that window (an X DAMAGE event: Qt paints a window only after it is mapped
// and exposed, and the server paints no background of its own for Qt's windows). One second
// after that paint it reads the process's resident memory. Then, for our program only, it clicks
// each navigation button in turn and times the first opening of each secondary window, from the
// click to that window's first paint. Each --also adds another build of the program, measured
// like ours in the same interleaved runs, so that two builds can be compared on equal terms.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A secondary window and the main window's button that opens it, at a point inside the button
// in the main window's own coordinates (the layouts are drawn for 96 dpi).
struct Opening {
    std::string title;
    int x;
    int y;
};

struct Variant {
    std::string label;
    std::string program;
    std::string title;
    std::vector<Opening> openings;
};

// Resident memory in kB, as /proc/<pid>/status splits it; with the processor time all threads
// have run so far and the page faults taken, which a busy machine disturbs less than the clock.
struct Memory {
    long rssKb = 0;
    long rssAnonKb = 0;
    long rssFileKb = 0;
    long rssShmemKb = 0;
    double cpuMs = 0;
    long minorFaults = 0;
};

struct Sample {
    double mapMs = 0;
    double paintMs = 0;
    Memory memory;
    std::vector<double> openingMs;
};

Memory ReadMemory(pid_t pid) {
    Memory memory;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        long value = 0;
        if (std::sscanf(line.c_str(), "VmRSS: %ld", &value) == 1)
            memory.rssKb = value;
        else if (std::sscanf(line.c_str(), "RssAnon: %ld", &value) == 1)
            memory.rssAnonKb = value;
        else if (std::sscanf(line.c_str(), "RssFile: %ld", &value) == 1)
            memory.rssFileKb = value;
        else if (std::sscanf(line.c_str(), "RssShmem: %ld", &value) == 1)
            memory.rssShmemKb = value;
    }
    const std::string process = "/proc/" + std::to_string(pid);
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(process + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long runNs = 0;
        if (schedstat >> runNs)
            memory.cpuMs += static_cast<double>(runNs) / 1e6;
    }
    std::ifstream stat(process + "/stat");
    std::string fields;
    std::getline(stat, fields);
    // After the command's closing parenthesis: state, ppid, pgrp, session, tty, tpgid, flags,
    // then minflt.
    const size_t end = fields.rfind(')');
    if (end != std::string::npos)
        std::sscanf(fields.c_str() + end + 1, " %*c %*d %*d %*d %*d %*d %*u %ld",
                    &memory.minorFaults);
    return memory;
}

void SilenceOutput() {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
}

// Starts a server that writes one line to the file descriptor it is given once it accepts
// clients (Xvfb's display number, dbus-daemon's address) and returns that line.
std::string StartServer(std::vector<std::string> arguments, size_t fdArgument, pid_t* serverPid) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    arguments[fdArgument] += std::to_string(pipeEnds[1]);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(pipeEnds[0]);
        SilenceOutput();
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    ssize_t count = 0;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(count));
        if (text.find('\n') != std::string::npos)
            break;
    }
    close(pipeEnds[0]);
    *serverPid = pid;
    if (text.empty())
        throw std::runtime_error(arguments[0] + " did not start (is it installed?)");
    return text.substr(0, text.find('\n'));
}

void StopServer(pid_t pid) {
    if (pid <= 0)
        return;
    // Asked, not killed, so that Xvfb removes its socket and lock file.
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// A fresh desktop for one run: an X server with GLX and a session bus, both gone with it.
class Desktop {
  public:
    Desktop() {
        try {
            display_ = ":" + StartServer({"Xvfb", "-displayfd", "", "-noreset", "-screen", "0",
                                          "1920x1080x24", "+extension", "GLX", "-nolisten", "tcp"},
                                         2, &xvfb_);
            bus_ = StartServer(
                {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address="}, 4,
                &dbus_);
        } catch (...) {
            StopServer(dbus_);
            StopServer(xvfb_);
            throw;
        }
    }
    ~Desktop() {
        StopServer(dbus_);
        StopServer(xvfb_);
    }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    const std::string& DisplayName() const { return display_; }
    const std::string& BusAddress() const { return bus_; }

  private:
    pid_t xvfb_ = 0;
    pid_t dbus_ = 0;
    std::string display_;
    std::string bus_;
};

class Display {
  public:
    explicit Display(const std::string& name) {
        connection_ = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot connect to " + name);
        fcntl(xcb_get_file_descriptor(connection_), F_SETFD, FD_CLOEXEC);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;

        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || !damage->present)
            throw std::runtime_error("the X server has no DAMAGE extension");
        damageEventBase_ = damage->first_event;
        free(xcb_damage_query_version_reply(connection_,
                                            xcb_damage_query_version(connection_, 1, 1), nullptr));
        const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
        if (test == nullptr || !test->present)
            throw std::runtime_error("the X server has no XTEST extension");

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        netWmName_ = Atom("_NET_WM_NAME");
        utf8String_ = Atom("UTF8_STRING");
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Waits for the window titled `title` to be mapped and then painted; returns the times since
    // `start`, or nothing if that took longer than ten seconds.
    std::optional<std::pair<double, double>> AwaitPaint(const std::string& title,
                                                        Clock::time_point start,
                                                        xcb_window_t* window, bool verbose) {
        xcb_window_t target = XCB_NONE;
        double mapMs = 0;
        for (;;) {
            xcb_generic_event_t* event = NextEvent(10000);
            if (event == nullptr)
                return std::nullopt;
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (created->parent == root_) {
                    // Watch every new top-level window, since its title is set only later; the
                    // server frees the damage object with the window.
                    xcb_damage_create(connection_, xcb_generate_id(connection_), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(connection_);
                }
            } else if (type == XCB_MAP_NOTIFY && target == XCB_NONE) {
                auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (mapped->event == root_ && Title(mapped->window) == title) {
                    mapMs = MillisecondsSince(start);
                    target = mapped->window;
                }
            } else if (type == damageEventBase_ + XCB_DAMAGE_NOTIFY) {
                auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (damaged->drawable == target && target != XCB_NONE) {
                    const double paintMs = MillisecondsSince(start);
                    if (verbose)
                        std::printf("  \"%s\" first damage %dx%d+%d+%d\n", title.c_str(),
                                    damaged->area.width, damaged->area.height, damaged->area.x,
                                    damaged->area.y);
                    free(event);
                    *window = target;
                    return std::make_pair(mapMs, paintMs);
                }
            }
            free(event);
        }
    }

    // Clicks the left mouse button at a point of `window`; returns the time of the release,
    // which is what makes a button click.
    Clock::time_point Click(xcb_window_t window, int x, int y) {
        xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
            connection_,
            xcb_translate_coordinates(connection_, window, root_, static_cast<int16_t>(x),
                                      static_cast<int16_t>(y)),
            nullptr);
        if (reply == nullptr)
            throw std::runtime_error("cannot place the click");
        const int16_t rootX = reply->dst_x;
        const int16_t rootY = reply->dst_y;
        free(reply);
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, rootX,
                            rootY, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        const Clock::time_point release = Clock::now();
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        xcb_flush(connection_);
        return release;
    }

  private:
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection_,
            xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
        free(reply);
        return atom;
    }

    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1024),
            nullptr);
        std::string text;
        if (reply != nullptr) {
            text.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<size_t>(xcb_get_property_value_length(reply)));
            free(reply);
        }
        return text;
    }

    std::string Title(xcb_window_t window) {
        std::string title = Property(window, netWmName_, utf8String_);
        if (title.empty())
            title = Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        return title;
    }

    xcb_generic_event_t* NextEvent(int timeoutMs) {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
                return event;
            if (xcb_connection_has_error(connection_))
                throw std::runtime_error("lost the X connection");
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return nullptr;
            pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
            poll(&descriptor, 1, static_cast<int>(left.count()));
        }
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    uint8_t damageEventBase_ = 0;
    xcb_atom_t netWmName_ = XCB_NONE;
    xcb_atom_t utf8String_ = XCB_NONE;
};

void Stop(pid_t pid) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Runs one program on a fresh desktop; returns nothing if a window never appeared.
std::optional<Sample> Run(const Variant& variant, int settleMs, bool verbose) {
    const Desktop desktop;
    Display display(desktop.DisplayName());
    Sample sample;

    std::vector<char*> argv{const_cast<char*>(variant.program.c_str()), nullptr};
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        setenv("DISPLAY", desktop.DisplayName().c_str(), 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", desktop.BusAddress().c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        SilenceOutput();
        execv(argv[0], argv.data());
        _exit(127);
    }

    xcb_window_t mainWindow = XCB_NONE;
    const auto times = display.AwaitPaint(variant.title, start, &mainWindow, verbose);
    if (!times) {
        std::fprintf(stderr, "%s: no window \"%s\" within 10 s\n", variant.label.c_str(),
                     variant.title.c_str());
        Stop(pid);
        return std::nullopt;
    }
    sample.mapMs = times->first;
    sample.paintMs = times->second;
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    sample.memory = ReadMemory(pid);

    for (const Opening& opening : variant.openings) {
        const Clock::time_point click = display.Click(mainWindow, opening.x, opening.y);
        xcb_window_t window = XCB_NONE;
        const auto opened = display.AwaitPaint(opening.title, click, &window, verbose);
        if (!opened) {
            std::fprintf(stderr, "%s: no window \"%s\" within 10 s of the click\n",
                         variant.label.c_str(), opening.title.c_str());
            Stop(pid);
            return std::nullopt;
        }
        sample.openingMs.push_back(opened->second);
    }
    Stop(pid);
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Min(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

double Max(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

struct Summary {
    double mapMedian, paintMedian, paintMin, rssMedian, anonMedian, fileMedian, shmemMedian,
        cpuMedian, faultsMedian;
};

Summary Summarise(const std::vector<Sample>& samples) {
    std::vector<double> map, paint, rss, anon, file, shmem, cpu, faults;
    for (const Sample& sample : samples) {
        cpu.push_back(sample.memory.cpuMs);
        faults.push_back(static_cast<double>(sample.memory.minorFaults));
        map.push_back(sample.mapMs);
        paint.push_back(sample.paintMs);
        rss.push_back(static_cast<double>(sample.memory.rssKb) / 1024);
        anon.push_back(static_cast<double>(sample.memory.rssAnonKb) / 1024);
        file.push_back(static_cast<double>(sample.memory.rssFileKb) / 1024);
        shmem.push_back(static_cast<double>(sample.memory.rssShmemKb) / 1024);
    }
    return {Median(map),  Median(paint), Min(paint),  Median(rss),   Median(anon),
            Median(file), Median(shmem), Median(cpu), Median(faults)};
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: startup_bench [-n RUNS] [-s SETTLE_MS] [-v] [--ours PROGRAM] "
                 "[--bare PROGRAM] [--large-bare PROGRAM] [--also LABEL=PROGRAM]...\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 12;
    int settleMs = 1000;
    bool verbose = false;
    std::string ours = TUNARA_PROGRAM;
    std::string bare = BARE_WINDOW_PROGRAM;
    std::string largeBare = LARGE_BARE_WINDOW_PROGRAM;
    std::vector<std::pair<std::string, std::string>> others;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "-v")
            verbose = true;
        else if (i + 1 >= argc)
            Usage();
        else if (option == "-n")
            runs = std::atoi(argv[++i]);
        else if (option == "-s")
            settleMs = std::atoi(argv[++i]);
        else if (option == "--ours")
            ours = argv[++i];
        else if (option == "--bare")
            bare = argv[++i];
        else if (option == "--large-bare")
            largeBare = argv[++i];
        else if (option == "--also") {
            const std::string other = argv[++i];
            const size_t equals = other.find('=');
            if (equals == std::string::npos || equals == 0)
                Usage();
            others.emplace_back(other.substr(0, equals), other.substr(equals + 1));
        } else
            Usage();
    }
    if (runs < 1 || settleMs < 0)
        Usage();
    signal(SIGPIPE, SIG_IGN);

    // Points at the left end of the navigation buttons, which no secondary window covers when
    // centred on this screen.
    const std::vector<Opening> openings = {
        {"Расчёт параметров варикапа", 45, 139},
        {"Перестраиваемый контур с постоянным сопротивлением", 45, 247},
        {"Линеаризация настройки контура с варикапами", 45, 355},
        {"О программе", 45, 463},
    };
    // The order of the first three is fixed: the ratios below refer to them by place.
    std::vector<Variant> variants = {
        {"tunara", ours, "Tunara+", openings},
        {"bare", bare, "Bare window", {}},
        {"large", largeBare, "Bare window", {}},
    };
    for (const auto& [label, program] : others)
        variants.push_back({label, program, "Tunara+", openings});

    try {
        // One unmeasured run of each program warms the file cache.
        for (const Variant& variant : variants) {
            if (!Run(variant, 0, false))
                throw std::runtime_error("a program did not show its window");
        }

        std::vector<std::vector<Sample>> samples(variants.size());
        for (int run = 0; run < runs; ++run) {
            for (size_t v = 0; v < variants.size(); ++v) {
                // Alternate the order so that no program always follows the same one.
                const size_t index = run % 2 == 0 ? v : variants.size() - 1 - v;
                const std::optional<Sample> sample = Run(variants[index], settleMs, verbose);
                if (!sample)
                    throw std::runtime_error("a program did not show its window");
                if (verbose) {
                    std::printf(
                        "run %2d %-8s map %7.1f ms  paint %7.1f ms  rss %6ld kB  cpu %5.1f ms", run,
                        variants[index].label.c_str(), sample->mapMs, sample->paintMs,
                        sample->memory.rssKb, sample->memory.cpuMs);
                    for (const double opening : sample->openingMs)
                        std::printf("  open %6.1f ms", opening);
                    std::printf("\n");
                }
                samples[index].push_back(*sample);
            }
        }

        std::printf(
            "%d runs each, a fresh Xvfb 1920x1080x24 and session bus for every run, RSS read "
            "%d ms after the first paint\n\n",
            runs, settleMs);
        std::printf("%-8s  %11s  %11s %11s  %9s %9s %9s %9s  %9s %7s\n", "program", "map median",
                    "paint med.", "paint min", "RSS med.", "anon", "file", "shmem", "CPU med.",
                    "faults");
        std::vector<Summary> summaries;
        for (size_t v = 0; v < variants.size(); ++v) {
            const Summary s = Summarise(samples[v]);
            summaries.push_back(s);
            std::printf(
                "%-8s  %8.1f ms  %8.1f ms %8.1f ms  %5.1f MiB %5.1f MiB %5.1f MiB %5.1f MiB  %6.1f "
                "ms "
                "%7.0f\n",
                variants[v].label.c_str(), s.mapMedian, s.paintMedian, s.paintMin, s.rssMedian,
                s.anonMedian, s.fileMedian, s.shmemMedian, s.cpuMedian, s.faultsMedian);
        }
        const Summary& b = summaries[1];
        std::printf("\nagainst the bare window (goal: paint 1.3x, RSS 1.2x):\n");
        for (size_t v = 0; v < variants.size(); ++v) {
            if (v == 1)
                continue;
            const Summary& a = summaries[v];
            std::printf(
                "  %-8s paint median %.2fx, paint min %.2fx, RSS median %.2fx, CPU median %.2fx\n",
                variants[v].label.c_str(), a.paintMedian / b.paintMedian, a.paintMin / b.paintMin,
                a.rssMedian / b.rssMedian, a.cpuMedian / b.cpuMedian);
        }
        const Summary& o = summaries[0];
        const Summary& l = summaries[2];
        std::printf(
            "against the bare window at the main window's size:\n"
            "  tunara   paint median %.2fx, paint min %.2fx, RSS median %.2fx, CPU median %.2fx\n",
            o.paintMedian / l.paintMedian, o.paintMin / l.paintMin, o.rssMedian / l.rssMedian,
            o.cpuMedian / l.cpuMedian);

        std::printf(
            "\nfirst opening of each window, from the click to its first paint (goal 50 ms):\n");
        for (size_t v = 0; v < variants.size(); ++v) {
            if (variants[v].openings.empty())
                continue;
            std::printf(" %s\n", variants[v].label.c_str());
            for (size_t w = 0; w < openings.size(); ++w) {
                std::vector<double> times;
                for (const Sample& sample : samples[v])
                    times.push_back(sample.openingMs[w]);
                std::printf("  %-52s median %6.1f ms  max %6.1f ms\n", openings[w].title.c_str(),
                            Median(times), Max(times));
            }
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "startup_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
