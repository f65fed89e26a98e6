#pragma once
// Content that reaches the program after it has started. The browser build
// fetches most of its content while the home screen shows: its first
// package holds what the logo, loading and home screens need, the rest
// (chapters, fights, music) follows. Until that has arrived its files are
// missing, and the screens that need them wait for it. Where everything is
// there from the start (the desktop) nothing is expected and nothing
// waits. The platform reports what arrives; `--late-content F` stands in
// for a slow network in tests.

#include <functional>
#include <string>
#include <vector>

namespace eng {

class LateContent {
public:
    static LateContent& get();

    // Some of the content comes after the start (it may have come by now).
    bool staged() const { return staged_; }
    bool arrived() const { return arrived_; }
    // The share of it fetched so far, 0..1 (0 while unknown, 1 once arrived).
    float progress() const { return arrived_ ? 1.0f : progress_; }
    // Why it cannot come (its download failed for good); "" while all is well.
    const std::string& failure() const { return failure_; }

    // The platform's side: it is on its way, how far it is, it is in place,
    // it cannot come.
    void expect();
    void setProgress(float share);
    void markArrived();
    void markFailed(const std::string& why);
    // Back to "everything was there from the start" (tests).
    void reset();

    // Called once the content has arrived (not at all if it was there from
    // the start); the answer names it for removeArrivalHandler.
    int addArrivalHandler(std::function<void()> handler);
    void removeArrivalHandler(int id);

private:
    struct Handler {
        int id;
        std::function<void()> fn;
    };
    std::vector<Handler> handlers_;
    int nextHandler_ = 1;
    bool staged_ = false;
    bool arrived_ = true;
    float progress_ = 0.0f;
    std::string failure_;
};

}  // namespace eng
