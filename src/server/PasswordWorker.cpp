// PasswordWorkerClass: the thread that checks and hashes the lobby's passwords.
#include "server/PasswordWorker.h"

#include <utility>

// The flag is set under the mutex, so Run cannot test its wait condition, miss the notification
// and sleep on. A job still waiting in mJob is dropped, because Run looks at mStopping first.
PasswordWorkerClass::~PasswordWorkerClass()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    if (mThread.joinable())
        mThread.join();
}

bool PasswordWorkerClass::IsIdle() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return !mJob && !mBusy && !mResult;
}

bool PasswordWorkerClass::Submit(Job job)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // A result not yet taken also refuses the job, so Run can never overwrite one when it
        // stores the next.
        if (mJob || mBusy || mResult || mStopping)
            return false;
        mJob = std::move(job);
        if (!mThread.joinable())
            mThread = std::thread([this] { Run(); });
    }
    mWake.notify_one();
    return true;
}

bool PasswordWorkerClass::TakeResult(Result& result)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (!mResult)
        return false;
    result = std::move(*mResult);
    mResult.reset();
    return true;
}

void PasswordWorkerClass::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStopping || mJob.has_value(); });
        if (mStopping)
            return;
        Job job = std::move(*mJob);
        mJob.reset();
        mBusy = true;
        // The slow work runs unlocked, so IsIdle, Submit and TakeResult do not wait for it. mJob
        // is already empty here, and mBusy alone keeps Submit refusing.
        lock.unlock();

        Result result;
        result.id = job.id;
        result.kind = job.kind;
        if (job.kind == JobKind::kCheck) {
            result.matched = job.account.CheckPassword(job.password.c_str());
        } else if (!job.account.SetPassword(job.account.GetClearPassword().c_str())) {
            job.account.SetPasswordHash(std::string());
        }
        job.account.ForgetClearPassword();
        ForgetSecretText(job.password);
        result.account = std::move(job.account);

        lock.lock();
        mBusy = false;
        mResult = std::move(result);
    }
}
