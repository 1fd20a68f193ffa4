/*
 * Runs one worker function on an SDL thread and hands it a mutex that this object creates and
 * destroys. Setup stores the id and the two functions; Start or Restart then goes through
 * StartSteps, which makes the mutex before the thread because the worker receives it as its
 * argument. Stop sets both pointers back to null, so a later Restart can begin again.
 */
#include "legacy/Thread.h"

#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <iostream>

ThreadClass::~ThreadClass()
{
    if (mMutex != nullptr)
        SDL_DestroyMutex(mMutex);
    if (mThread != nullptr)
        SDL_KillThread(mThread);
}

void ThreadClass::Reset()
{
    mId = -1;
    mThread = nullptr;
    mMutex = nullptr;
    mIsRunning = false;
    mOnStart = nullptr;
    mWorker = nullptr;
}

void ThreadClass::Setup(int id, StartCallback onStart, WorkerFunction worker)
{
    mId = id;
    mOnStart = onStart;
    mWorker = worker;
}

void ThreadClass::StartSteps(bool verbose)
{
    if (mOnStart != nullptr)
        mOnStart(mId);
    if (mMutex != nullptr)
        SDL_DestroyMutex(mMutex);
    mMutex = SDL_CreateMutex();
    if (verbose)
        std::cout << (mMutex != nullptr ? "Lock is fine." : "Lock==NULL!") << std::endl;
    if (mThread != nullptr) {
        if (verbose)
            std::cout << "Thread!=NULL SDL_KillThread..." << std::endl;
        SDL_KillThread(mThread);
        mThread = nullptr;
    }
    if (!mIsRunning)
        mThread = SDL_CreateThread(mWorker, mMutex);
}

void ThreadClass::Start()
{
    std::cout << "ThreadClass::Start:" << std::endl;
    // Without a worker this returns before StartSteps, so neither the start callback nor an
    // existing mutex is touched.
    if (mWorker == nullptr) {
        std::cout << "WorkerFunction==NULL " << std::endl;
        return;
    }
    StartSteps(true);
    // SDL_CreateThread returns null on failure, which leaves the flag false.
    mIsRunning = mThread != nullptr;
}

void ThreadClass::Restart()
{
    if (mThread != nullptr || mWorker == nullptr)
        return;
    StartSteps(false);
}

void ThreadClass::Stop()
{
    if (mThread != nullptr) {
        SDL_KillThread(mThread);
        mThread = nullptr;
    }
    if (mMutex != nullptr) {
        SDL_DestroyMutex(mMutex);
        mMutex = nullptr;
    }
    mIsRunning = false;
}
