#pragma once
// The player's short list of ongoing tasks (harvest 50 resources, hunt 3
// dinosaurs of a kind, ...). Each level queues the tasks of its sheet rows;
// every feature reports what the player did with one call, Track; a finished
// task is collected for its experience; an empty list before the last level
// gets filler tasks worth a little more than the experience still missing.
// The list is the live value of the save key "ongoing_tasks".
#include <cstdint>
#include <memory>
#include <compare>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/data/CampRecords.h"
#include "core/data/GameEnums.h"
#include "core/save/SaveJson.h"
#include "engine/util/Event.h"

namespace game {

/// One task in progress.
struct OngoingTaskData {
    TaskType Type = TaskType::Harvest;
    /// Target.
    int32_t Amount = 0;
    /// Experience granted on collection.
    int32_t XpReward = 0;
    /// Reached so far; may exceed Amount.
    int32_t Progress = 0;
    /// The object the task is about; none for any.
    std::optional<std::string> Parameter;
    /// Raised after every progress change (not saved).
    engine::Event<> OnTaskUpdated;

    OngoingTaskData() = default;
    explicit OngoingTaskData(const TaskData& data);

    bool IsCollectable() const { return Progress >= Amount; }
    void UpdateTask(int32_t addedProgress);
};

SAVE_RECORD(OngoingTaskData, Type, Amount, XpReward, Progress, Parameter)

/// The ongoing tasks in queue order. Each task lives in its own allocation, so a
/// task keeps its address (and a card's subscription to it) while tasks before it
/// are collected; the list reads and saves as a plain list of task records.
class OngoingTaskList {
    using Items = std::vector<std::shared_ptr<OngoingTaskData>>;

    template <class Base, class Value>
    class Iter {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = OngoingTaskData;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;
        Iter() = default;
        explicit Iter(Base at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return at_->get(); }
        reference operator[](difference_type n) const { return *at_[n]; }
        Iter& operator++() { ++at_; return *this; }
        Iter operator++(int) { Iter old = *this; ++at_; return old; }
        Iter& operator--() { --at_; return *this; }
        Iter operator--(int) { Iter old = *this; --at_; return old; }
        Iter& operator+=(difference_type n) { at_ += n; return *this; }
        Iter& operator-=(difference_type n) { at_ -= n; return *this; }
        friend Iter operator+(Iter i, difference_type n) { return i += n; }
        friend Iter operator+(difference_type n, Iter i) { return i += n; }
        friend Iter operator-(Iter i, difference_type n) { return i -= n; }
        friend difference_type operator-(const Iter& a, const Iter& b) { return a.at_ - b.at_; }
        friend auto operator<=>(const Iter& a, const Iter& b) = default;
        friend bool operator==(const Iter& a, const Iter& b) = default;
        Base base() const { return at_; }

    private:
        Base at_{};
    };

public:
    using value_type = OngoingTaskData;
    using iterator = Iter<Items::iterator, OngoingTaskData>;
    using const_iterator = Iter<Items::const_iterator, const OngoingTaskData>;

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }
    void push_back(OngoingTaskData task) { items_.push_back(std::make_shared<OngoingTaskData>(std::move(task))); }
    template <class... A> OngoingTaskData& emplace_back(A&&... args) {
        return *items_.emplace_back(std::make_shared<OngoingTaskData>(std::forward<A>(args)...));
    }
    iterator erase(const_iterator at) { return iterator(items_.erase(at.base())); }
    iterator erase(iterator at) { return iterator(items_.erase(at.base())); }
    OngoingTaskData& operator[](size_t i) { return *items_[i]; }
    const OngoingTaskData& operator[](size_t i) const { return *items_[i]; }
    OngoingTaskData& at(size_t i) { return *items_.at(i); }
    const OngoingTaskData& at(size_t i) const { return *items_.at(i); }
    OngoingTaskData& front() { return *items_.front(); }
    const OngoingTaskData& front() const { return *items_.front(); }
    OngoingTaskData& back() { return *items_.back(); }
    const OngoingTaskData& back() const { return *items_.back(); }
    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

    /// The task at i itself, which stays valid after it leaves the list.
    const std::shared_ptr<OngoingTaskData>& Shared(size_t i) const { return items_[i]; }
    /// Where the task stands in the list now; -1 when it is no longer there.
    int32_t IndexOf(const OngoingTaskData* task) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == task) return static_cast<int32_t>(i);
        return -1;
    }

private:
    Items items_;
};

class TaskController : public Singleton<TaskController> {
public:
    using TaskList = OngoingTaskList;
    /// Raised with collect false when a level's tasks were queued, true after a collection
    /// and after filler tasks were added.
    using TasksChanged = engine::Event<bool>;
    static constexpr const char* kSaveKey = "ongoing_tasks";

    /// The tasks in queue order (the saved list itself).
    std::shared_ptr<TaskList> OngoingTasks;
    TasksChanged OnTaskListChanged;

    /// Task slots open at the player's level: the unlock levels at or below it.
    int32_t SimultaneousTasksCache() const { return simultaneousTasks_; }
    void RefreshCache();
    /// Appends the level's sheet tasks whose type no unfinished task has.
    void QueueTasksForLevel(int32_t level);
    void OnLevelUp();
    void OnInventoryItemAdded(const std::string& id, int32_t amount);
    /// Adds progress to every task of that type and parameter.
    void Track(TaskType type, int32_t amount, const std::optional<std::string>& parameter);
    /// Removes a finished task and grants its experience.
    void Collect(int32_t index);
    /// Filler tasks worth 1.1 times the experience missing for the next level.
    void AddFillerTasks();
    /// Developer command: completes every visible task.
    void CompleteVisibleTasks();

protected:
    void Initialize() override;

private:
    void Save();
    /// Brings the numbers of a loaded list into what a task holds; true (after a warning
    /// each) when one changed.
    bool ClampSavedTasks();
    int32_t simultaneousTasks_ = 0;
};

} // namespace game
