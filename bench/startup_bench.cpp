// Usage: startup_bench [-n RUNS] [-s SETTLE_MS] [-v] [--ours PROGRAM] [--bare PROGRAM]

// Start-up benchmark: compares the program's main window with a bare Qt Widgets window. It starts
// its own Xvfb server, then runs the programs alternately on it. For each run it takes the time
// from just before fork() until the X server maps the window with the expected title, and until
// the first drawing into that window (an X DAMAGE event: Qt paints the window only after it is
// mapped and exposed, and the server paints no background of its own for Qt's windows). After a
// settling pause it reads the resident memory from /proc/<pid>/status and kills the program.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

struct Variant {
    std::string label;
    std::string program;
    std::vector<std::string> arguments;
    std::string title;
};

// Resident memory in kB, as /proc/<pid>/status splits it.
struct Memory {
    long rssKb = 0;
    long rssAnonKb = 0;
    long rssFileKb = 0;
    long rssShmemKb = 0;
};

struct Sample {
    double mapMs = 0;
    double paintMs = 0;
    Memory memory;
    int width = 0;
    int height = 0;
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
    return memory;
}

// Starts Xvfb on a free display and returns its number; the server's pid goes to *serverPid.
int StartXvfb(pid_t* serverPid) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(pipeEnds[0]);
        const std::string fd = std::to_string(pipeEnds[1]);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[32];
    ssize_t count = 0;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(count));
        if (text.find('\n') != std::string::npos)
            break;
    }
    close(pipeEnds[0]);
    if (text.empty())
        throw std::runtime_error("Xvfb did not start (is it installed?)");
    *serverPid = pid;
    return std::stoi(text);
}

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

        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        netWmName_ = Atom("_NET_WM_NAME");
        utf8String_ = Atom("UTF8_STRING");
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Runs one program and waits for its window; returns nothing if the window never appeared.
    std::optional<Sample> Run(const Variant& variant, const std::string& displayName, int settleMs,
                              bool verbose) {
        Drain();
        xcb_window_t target = XCB_NONE;
        Sample sample;

        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(variant.program.c_str()));
        for (const std::string& argument : variant.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);

        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid < 0)
            throw std::runtime_error("fork failed");
        if (pid == 0) {
            setenv("DISPLAY", displayName.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            execv(argv[0], argv.data());
            _exit(127);
        }

        bool painted = false;
        while (!painted) {
            xcb_generic_event_t* event = NextEvent(10000);
            if (event == nullptr) {
                std::fprintf(stderr, "%s: no window \"%s\" within 10 s\n", variant.label.c_str(),
                             variant.title.c_str());
                Stop(pid, XCB_NONE);
                return std::nullopt;
            }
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
                if (mapped->event == root_ && Title(mapped->window) == variant.title) {
                    sample.mapMs = MillisecondsSince(start);
                    target = mapped->window;
                    Geometry(target, &sample.width, &sample.height);
                }
            } else if (type == damageEventBase_ + XCB_DAMAGE_NOTIFY) {
                auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (damaged->drawable == target && target != XCB_NONE) {
                    sample.paintMs = MillisecondsSince(start);
                    painted = true;
                    if (verbose)
                        std::printf("  %-16s first damage %dx%d+%d+%d\n", variant.label.c_str(),
                                    damaged->area.width, damaged->area.height, damaged->area.x,
                                    damaged->area.y);
                }
            }
            free(event);
        }

        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
        sample.memory = ReadMemory(pid);
        Stop(pid, target);
        return sample;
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

    void Geometry(xcb_window_t window, int* width, int* height) {
        xcb_get_geometry_reply_t* reply =
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        if (reply != nullptr) {
            *width = reply->width;
            *height = reply->height;
            free(reply);
        }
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

    void Drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            free(event);
    }

    // Kills the program and waits until the server has destroyed its window, so that the next
    // run starts on an empty screen.
    void Stop(pid_t pid, xcb_window_t window) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        if (window == XCB_NONE)
            return;
        while (xcb_generic_event_t* event = NextEvent(2000)) {
            const bool gone =
                (event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
                reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window == window;
            free(event);
            if (gone)
                break;
        }
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    uint8_t damageEventBase_ = 0;
    xcb_atom_t netWmName_ = XCB_NONE;
    xcb_atom_t utf8String_ = XCB_NONE;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Min(const std::vector<double>& values) {
    return *std::min_element(values.begin(), values.end());
}

struct Summary {
    double mapMedian, mapMin, paintMedian, paintMin, rssMedian, anonMedian, fileMedian, shmemMedian;
};

Summary Summarise(const std::vector<Sample>& samples) {
    std::vector<double> map, paint, rss, anon, file, shmem;
    for (const Sample& sample : samples) {
        map.push_back(sample.mapMs);
        paint.push_back(sample.paintMs);
        rss.push_back(static_cast<double>(sample.memory.rssKb) / 1024);
        anon.push_back(static_cast<double>(sample.memory.rssAnonKb) / 1024);
        file.push_back(static_cast<double>(sample.memory.rssFileKb) / 1024);
        shmem.push_back(static_cast<double>(sample.memory.rssShmemKb) / 1024);
    }
    return {Median(map), Min(map),     Median(paint), Min(paint),
            Median(rss), Median(anon), Median(file),  Median(shmem)};
}

[[noreturn]] void Usage() {
    std::fprintf(stderr,
                 "usage: startup_bench [-n RUNS] [-s SETTLE_MS] [-v] [--ours PROGRAM] "
                 "[--bare PROGRAM]\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 20;
    int settleMs = 300;
    bool verbose = false;
    std::string ours = TUNARA_PROGRAM;
    std::string bare = BARE_WINDOW_PROGRAM;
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
        else
            Usage();
    }
    if (runs < 1 || settleMs < 0)
        Usage();

    pid_t serverPid = 0;
    int status = 0;
    try {
        const std::string displayName = ":" + std::to_string(StartXvfb(&serverPid));
        Display display(displayName);

        std::vector<Variant> variants = {
            {"tunara", ours, {}, "Tunara+"},
            {"bare", bare, {}, "Bare window"},
            {"bare, same size", bare, {}, "Bare window"},
        };
        // One unmeasured run of each program warms the file cache and tells the main window's
        // size, which the third variant gives the bare window.
        const std::optional<Sample> first = display.Run(variants[0], displayName, 0, false);
        if (!first || !display.Run(variants[1], displayName, 0, false))
            throw std::runtime_error("a program did not show its window");
        variants[2].arguments = {std::to_string(first->width) + "x" +
                                 std::to_string(first->height)};

        std::vector<std::vector<Sample>> samples(variants.size());
        for (int run = 0; run < runs; ++run) {
            for (size_t v = 0; v < variants.size(); ++v) {
                // Alternate the order so that no program always follows the same one.
                const size_t index = run % 2 == 0 ? v : variants.size() - 1 - v;
                const std::optional<Sample> sample =
                    display.Run(variants[index], displayName, settleMs, verbose);
                if (!sample)
                    throw std::runtime_error("a program did not show its window");
                if (verbose)
                    std::printf("run %2d %-16s map %7.1f ms  paint %7.1f ms  rss %6ld kB\n", run,
                                variants[index].label.c_str(), sample->mapMs, sample->paintMs,
                                sample->memory.rssKb);
                samples[index].push_back(*sample);
            }
        }

        std::printf("%d runs each, RSS read %d ms after the first paint, Xvfb %s 1920x1080x24\n\n",
                    runs, settleMs, displayName.c_str());
        std::printf("%-16s %9s  %11s %11s  %11s %11s  %9s %9s %9s %9s\n", "program", "window",
                    "map median", "map min", "paint med.", "paint min", "RSS med.", "anon", "file",
                    "shmem");
        std::vector<Summary> summaries;
        for (size_t v = 0; v < variants.size(); ++v) {
            const Summary s = Summarise(samples[v]);
            summaries.push_back(s);
            const std::string size = std::to_string(samples[v].front().width) + "x" +
                                     std::to_string(samples[v].front().height);
            std::printf(
                "%-16s %9s  %8.1f ms %8.1f ms  %8.1f ms %8.1f ms  %6.1f MB %6.1f MB %6.1f MB "
                "%6.1f MB\n",
                variants[v].label.c_str(), size.c_str(), s.mapMedian, s.mapMin, s.paintMedian,
                s.paintMin, s.rssMedian, s.anonMedian, s.fileMedian, s.shmemMedian);
        }
        std::printf("\n");
        for (size_t v = 1; v < variants.size(); ++v) {
            const Summary& o = summaries[0];
            const Summary& b = summaries[v];
            std::printf(
                "tunara / %-16s paint median %.2fx (target 1.3), paint min %.2fx, "
                "RSS median %.2fx (target 1.2)\n",
                variants[v].label.c_str(), o.paintMedian / b.paintMedian, o.paintMin / b.paintMin,
                o.rssMedian / b.rssMedian);
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "startup_bench: %s\n", failure.what());
        status = 1;
    }
    if (serverPid > 0) {
        kill(serverPid, SIGTERM);
        waitpid(serverPid, nullptr, 0);
    }
    return status;
}
