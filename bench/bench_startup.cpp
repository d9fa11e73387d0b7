// Start-up to the main window's first paint and peak memory, the program against the bare Qt
// floor (bench_floor), measured side by side: the two are started alternately, many times.
// Start-up runs from just before the fork to the moment the main window starts painting its
// first frame, as the probe in the child reports it.
//   bench_startup [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Sample
{
    double ms = 0;
    long maxRssKiB = 0;
    bool ok = false;
};

Sample runOnce(const std::string &program)
{
    int pipefd[2];
    if (pipe(pipefd) != 0)
        return {};
    timespec t0{};
    clock_gettime(CLOCK_MONOTONIC, &t0);
    const long long startNs = t0.tv_sec * 1000000000LL + t0.tv_nsec;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], STDOUT_FILENO);
        if (FILE *devnull = std::fopen("/dev/null", "w"))
            dup2(fileno(devnull), STDERR_FILENO);
        close(pipefd[0]);
        close(pipefd[1]);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipefd[1]);
    std::string out;
    char buf[64];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0)
        out.append(buf, size_t(n));
    close(pipefd[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Sample s;
    const size_t at = out.find("painted ");
    if (at != std::string::npos)
        s.ms = (std::atoll(out.c_str() + at + 8) - startNs) / 1e6;
    s.maxRssKiB = usage.ru_maxrss;
    s.ok = out.find("painted") != std::string::npos;
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    std::string dir = argv[0];
    dir = dir.substr(0, dir.find_last_of('/') + 1);
    if (dir.empty())
        dir = "./";
    setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen",
           1);

    std::vector<double> appMs, floorMs;
    long appRss = 0, floorRss = 0;
    // One warm-up each, so that neither pays for a cold disk cache.
    runOnce(dir + "bench_floor");
    runOnce(dir + "bench_app");
    for (int i = 0; i < runs; ++i) {
        const Sample f = runOnce(dir + "bench_floor");
        const Sample a = runOnce(dir + "bench_app");
        if (!f.ok || !a.ok) {
            std::fprintf(stderr, "a probe did not paint (floor %d, app %d)\n", f.ok, a.ok);
            return 1;
        }
        floorMs.push_back(f.ms);
        appMs.push_back(a.ms);
        floorRss = std::max(floorRss, f.maxRssKiB);
        appRss = std::max(appRss, a.maxRssKiB);
    }
    const double fm = median(floorMs), am = median(appMs);
    std::printf("start-up to first paint (median of %d, platform %s)\n", runs,
                getenv("QT_QPA_PLATFORM"));
    std::printf("  floor    %8.1f ms\n  nevguia  %8.1f ms\n  ratio    %8.2f x   (goal <= 1.25)\n",
                fm, am, am / fm);
    std::printf("peak memory\n  floor    %8.1f MiB\n  nevguia  %8.1f MiB\n  extra    %8.1f MiB "
                "(goal <= 8)\n",
                floorRss / 1024.0, appRss / 1024.0, (appRss - floorRss) / 1024.0);
    return 0;
}
