/*
 * Carries an event's name, flags and targets through a dispatch. EventDispatcher, as a friend,
 * sets the targets, while listeners set the flags it reads between listeners and between steps of
 * the bubbling path. Nothing here clears a flag, so an event sent twice keeps those from the first
 * time.
 */
#pragma once
// A named event. Subclasses carry fields (a position, a record, an id).
#include <string>

namespace rt {

class EventDispatcher;

class Event {
public:
    static inline const std::string COMPLETE = "complete";
    static inline const std::string ENTER_FRAME = "enterFrame";
    static inline const std::string RESIZE = "resize";
    static inline const std::string ACTIVATE = "activate";
    static inline const std::string DEACTIVATE = "deactivate";
    static inline const std::string EXITING = "exiting";
    static inline const std::string ADDED = "added";
    static inline const std::string REMOVED = "removed";
    static inline const std::string ADDED_TO_STAGE = "addedToStage";
    static inline const std::string REMOVED_FROM_STAGE = "removedFromStage";
    static inline const std::string CANCEL = "cancel";

    explicit Event(std::string type, bool bubbles = false) : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }

    // The current dispatcher's remaining listeners still run; only the parents further along the
    // path are skipped.
    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    bool propagationStopped() const { return stopped_; }
    bool immediatePropagationStopped() const { return stoppedNow_; }

    // Does not affect delivery; it only makes dispatchEvent return false.
    void preventDefault() { prevented_ = true; }
    bool isDefaultPrevented() const { return prevented_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
    // Not owned. It stays set after the dispatch, when the dispatcher is no longer held, so a
    // stored event does not keep its target alive.
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace rt
