// TuberiaVigilada.h — a FIFO for a test, and a watch that lets go of whoever
// waits on it, so that a reader that should have refused it fails the test
// instead of hanging it.
//
// An open() of a FIFO for reading waits for a writer for ever, and one for
// writing waits for a reader. From `espera` on, every 20 ms, a thread of the
// watch opens the FIFO for writing without blocking, which succeeds only while
// someone has it open for reading (or waits in open()), and closes it at once:
// that reader then sees an empty file. Then it opens it for reading without
// blocking, which lets a writer's open() return, and takes what it writes until
// it closes the FIFO. Esperada() says whether either came. The FIFO goes with
// the watch.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class TuberiaVigilada {
public:
    // Makes the FIFO `ruta` (Hecha() says whether it could) and starts the watch.
    explicit TuberiaVigilada(std::string ruta, std::chrono::milliseconds espera = std::chrono::seconds(2))
        : ruta_(std::move(ruta)), hecha_(::mkfifo(ruta_.c_str(), 0600) == 0), hilo_([this, espera] { Vigilar(espera); }) {}
    ~TuberiaVigilada() {
        {
            std::lock_guard<std::mutex> bloqueo(m_);
            fin_ = true;
        }
        cv_.notify_all();
        hilo_.join();
        if (hecha_) ::unlink(ruta_.c_str());
    }
    TuberiaVigilada(const TuberiaVigilada&) = delete;
    TuberiaVigilada& operator=(const TuberiaVigilada&) = delete;

    bool Hecha() const { return hecha_; }
    // Whether a reader opened the FIFO and had to be let go.
    bool Esperada() const { return esperada_; }

private:
    void Vigilar(std::chrono::milliseconds espera) {
        std::unique_lock<std::mutex> bloqueo(m_);
        if (cv_.wait_for(bloqueo, espera, [this] { return fin_; })) return;
        do {
            const int escritura = ::open(ruta_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (escritura >= 0) {
                esperada_ = true;
                ::close(escritura);
            }
            const int lectura = ::open(ruta_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (lectura >= 0) {
                Vaciar(lectura, bloqueo);
                ::close(lectura);
            }
        } while (!Parar(bloqueo));
    }
    // Reads until no writer holds the FIFO (read() gives 0): a writer that finds
    // no reader left would get SIGPIPE.
    void Vaciar(int fd, std::unique_lock<std::mutex>& bloqueo) {
        char trozo[4096];
        for (ssize_t n; (n = ::read(fd, trozo, sizeof trozo)) != 0;) {
            esperada_ = true;
            if (n < 0 && Parar(bloqueo)) return;
        }
    }
    // Waits 20 ms; true when the watch is to end.
    bool Parar(std::unique_lock<std::mutex>& bloqueo) {
        return cv_.wait_for(bloqueo, std::chrono::milliseconds(20), [this] { return fin_; });
    }

    const std::string ruta_;
    const bool hecha_;
    std::atomic<bool> esperada_{false};
    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
    std::thread hilo_;  // last: it starts once everything it uses is in place
};
