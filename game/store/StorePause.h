#pragma once
// The frame loop's pause while a purchase is on screen. The host's request
// for the purchase dialog pauses the game; every store screen of that
// purchase (dialog, confirmation, waiting screen, result message) holds the
// pause while it is shown, and when the last of them leaves the screen - by
// its buttons, the host's back key, the payment result or the scene going
// away - the loop goes back to the state it had before the first one came:
// running, or still paused when something else (a fight's buy pop-up or
// pause screen) had paused it, or the fight's pause screen came up in the
// meantime, and will resume it itself.

// A screen that gives the game's pause back by itself (the fight's pause
// screen). While one is up, the last hold leaves the loop paused for it.
class PauseOwner {
public:
    virtual ~PauseOwner() = default;
};

class StorePause {
public:
    // Takes one hold; the first one remembers the loop's state and pauses it.
    static void hold();
    // Gives one hold back; the last one restores the remembered state.
    static void release();
    static bool isHeld() { return holds_ > 0; }
    static int holds() { return holds_; }
    // Forgets every hold without touching the loop (a fresh start, for tests).
    static void reset() { holds_ = 0; pausedBefore_ = false; }

    // One screen's hold, taken on entering the screen and given back on
    // leaving it, at most once each way.
    class Holder {
    public:
        void enter() {
            if (held_) return;
            held_ = true;
            hold();
        }
        void exit() {
            if (!held_) return;
            held_ = false;
            release();
        }

    private:
        bool held_ = false;
    };

private:
    static inline int holds_ = 0;
    static inline bool pausedBefore_ = false;
};
