// ThreadClass: one SDL thread with the mutex handed to it. The state object of the legacy program
// owns one; nothing starts it.
#pragma once

struct SDL_Thread;
struct SDL_mutex;

class ThreadClass
{
public:
    using StartCallback = void (*)(int id);
    // Runs on the new thread; its argument is the thread's mutex.
    using WorkerFunction = int (*)(void* mutex);

    ThreadClass() { Reset(); }
    ~ThreadClass();
    ThreadClass(const ThreadClass&) = delete;
    ThreadClass& operator=(const ThreadClass&) = delete;

    // Id -1, no thread, no mutex, not running, no callbacks (nothing destroyed).
    void Reset();
    void Setup(int id, StartCallback onStart, WorkerFunction worker);
    // Calls the start callback, makes a new mutex and starts the worker unless one runs; prints
    // its steps to standard output.
    void Start();
    // Start without the prints and the running flag; only while no thread exists.
    void Restart();
    // Kills the thread, destroys the mutex, clears the running flag.
    void Stop();

    int GetId() const { return mId; }
    bool GetIsRunning() const { return mIsRunning; }
    bool HasThread() const { return mThread != nullptr; }
    bool HasMutex() const { return mMutex != nullptr; }

private:
    // Steps 3 to 6 of a start: callback, fresh mutex, old thread killed, new one unless running.
    void StartSteps(bool verbose);

    int mId = -1;
    SDL_Thread* mThread = nullptr;
    SDL_mutex* mMutex = nullptr;
    bool mIsRunning = false;
    StartCallback mOnStart = nullptr;
    WorkerFunction mWorker = nullptr;
};
