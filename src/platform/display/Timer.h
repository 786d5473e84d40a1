// A repeating timer polled by the loop: first due ms after creation; at each
// poll at which it is due its due time moves on by ms and run is called once.
#pragma once

#include <functional>
#include <memory>

namespace nme {

class Timer : public std::enable_shared_from_this<Timer> {
  public:
    static std::shared_ptr<Timer> create(double ms);
    ~Timer();
    std::function<void()> run;
    void stop();
    bool running() const { return running_; }
    double delay() const { return ms_; }
    double nextDue() const { return due_; }

    // Runs every running timer that is due at now (ms): one run each.
    static void pollAll(double now);

  private:
    explicit Timer(double ms);
    double ms_;
    double due_;
    bool running_ = true;
};

}  // namespace nme
