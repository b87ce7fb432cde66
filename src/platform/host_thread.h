/// Lets a worker thread of the game call into the host's virtual machine (the audio engine of a phone needs
/// it): attaches the thread for the lifetime of the object and detaches it after. Does nothing where the
/// client was not loaded by a virtual machine, or when the thread is attached already.
#pragma once

namespace platform {

class HostThreadAttachment {
public:
    explicit HostThreadAttachment(const char* threadName);
    ~HostThreadAttachment();
    HostThreadAttachment(const HostThreadAttachment&) = delete;
    HostThreadAttachment& operator=(const HostThreadAttachment&) = delete;

    bool attached() const { return attached_; }

private:
    bool attached_ = false;
};

}  // namespace platform
