#pragma once
// A multi-producer, single-consumer channel: the one way worker threads hand
// results to the main thread. Senders are cheap to copy; the receiver drains
// without blocking. A send to a channel whose receiver is gone returns false
// and drops the value; the receiver sees `disconnected()` once every sender
// is gone and the queue is empty.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace quenlo::base {

namespace detail {
template <class T>
struct ChannelState {
    std::mutex lock;
    std::condition_variable ready;
    std::deque<T> queue;
    std::size_t senders = 0;
    bool receiver_alive = true;
};
}  // namespace detail

template <class T>
class Receiver;

template <class T>
class Sender {
  public:
    Sender() = default;
    Sender(const Sender& other) : state_(other.state_) { attach(); }
    Sender(Sender&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Sender& operator=(Sender other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Sender() { detach(); }

    // Queues the value; false (and the value dropped) when the receiver is gone
    // or this sender is empty.
    bool send(T value) const {
        if (!state_)
            return false;
        {
            std::lock_guard guard(state_->lock);
            if (!state_->receiver_alive)
                return false;
            state_->queue.push_back(std::move(value));
        }
        state_->ready.notify_one();
        return true;
    }

    // Whether a receiver still listens.
    bool connected() const {
        if (!state_)
            return false;
        std::lock_guard guard(state_->lock);
        return state_->receiver_alive;
    }

  private:
    template <class U>
    friend std::pair<Sender<U>, Receiver<U>> channel();
    explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {
        attach();
    }
    void attach() {
        if (!state_)
            return;
        std::lock_guard guard(state_->lock);
        ++state_->senders;
    }
    void detach() {
        if (!state_)
            return;
        {
            std::lock_guard guard(state_->lock);
            --state_->senders;
        }
        state_->ready.notify_all();
        state_.reset();
    }

    std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
class Receiver {
  public:
    Receiver() = default;
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    Receiver(Receiver&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Receiver& operator=(Receiver&& other) noexcept {
        if (this != &other) {
            close();
            state_ = std::exchange(other.state_, nullptr);
        }
        return *this;
    }
    ~Receiver() { close(); }

    // The oldest queued value, or none; never blocks.
    std::optional<T> try_recv() {
        if (!state_)
            return std::nullopt;
        std::lock_guard guard(state_->lock);
        return pop();
    }

    // Waits up to `timeout` for a value (for worker-side loops, never the main thread).
    template <class Rep, class Period>
    std::optional<T> recv_for(std::chrono::duration<Rep, Period> timeout) {
        if (!state_)
            return std::nullopt;
        std::unique_lock guard(state_->lock);
        state_->ready.wait_for(guard, timeout,
                               [&] { return !state_->queue.empty() || state_->senders == 0; });
        return pop();
    }

    // Calls `take` with every queued value, oldest first; returns how many.
    template <class F>
    std::size_t drain(F&& take) {
        std::size_t count = 0;
        while (auto value = try_recv()) {
            take(std::move(*value));
            ++count;
        }
        return count;
    }

    // True once every sender is gone and nothing is left to receive.
    bool disconnected() const {
        if (!state_)
            return true;
        std::lock_guard guard(state_->lock);
        return state_->senders == 0 && state_->queue.empty();
    }

    // Stops listening: later sends fail and queued values are dropped.
    void close() {
        if (!state_)
            return;
        std::deque<T> dropped;
        {
            std::lock_guard guard(state_->lock);
            state_->receiver_alive = false;
            dropped.swap(state_->queue);
        }
        state_.reset();
    }

  private:
    template <class U>
    friend std::pair<Sender<U>, Receiver<U>> channel();
    explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}

    std::optional<T> pop() {
        if (state_->queue.empty())
            return std::nullopt;
        std::optional<T> value(std::move(state_->queue.front()));
        state_->queue.pop_front();
        return value;
    }

    std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
std::pair<Sender<T>, Receiver<T>> channel() {
    auto state = std::make_shared<detail::ChannelState<T>>();
    return {Sender<T>(state), Receiver<T>(state)};
}

}  // namespace quenlo::base
