// SPDX-License-Identifier: MIT
// The window system's back buffers in shared-memory segments: the server reads a presented
// buffer where the program drew it, with no copy into an image of the backend's own first.
#include "platform/x11_impl.h"

#include <memory>

uint32_t* TX11Backend::TImpl::TSharedBuffers::Allocate(int32_t stride, int32_t rows)
{
    // Another visual takes the pixels converted, which needs an image of its own anyway.
    if (!Owner.HaveShm || !Owner.DirectLayout) return nullptr;
    // The image keeps the address of its segment's record: the record stays where it is made.
    auto buffer = std::make_unique<TX11SharedBuffer>();
    XShmSegmentInfo& info = buffer->Info;
    buffer->Image = XShmCreateImage(Owner.Dpy, Owner.Vis, static_cast<unsigned>(Owner.Depth), ZPixmap, nullptr, &info,
                                    static_cast<unsigned>(stride), static_cast<unsigned>(rows));
    if (!buffer->Image) return nullptr;
    if (buffer->Image->bits_per_pixel != 32 || buffer->Image->bytes_per_line != stride * 4) {
        XDestroyImage(buffer->Image);
        return nullptr;
    }
    info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(stride) * static_cast<size_t>(rows) * 4, IPC_CREAT | 0600);
    if (info.shmid < 0) {
        XDestroyImage(buffer->Image);
        return nullptr;
    }
    info.shmaddr = static_cast<char*>(shmat(info.shmid, nullptr, 0));
    shmctl(info.shmid, IPC_RMID, nullptr);  // freed once both sides detach
    if (info.shmaddr == reinterpret_cast<char*>(-1)) {
        XDestroyImage(buffer->Image);
        return nullptr;
    }
    buffer->Image->data = info.shmaddr;
    info.readOnly = True;  // the server only reads it
    buffer->Stride = stride;
    XShmAttach(Owner.Dpy, &info);
    auto* pixels = reinterpret_cast<uint32_t*>(info.shmaddr);
    Buffers.emplace(pixels, std::move(buffer));
    return pixels;
}

void TX11Backend::TImpl::TSharedBuffers::Free(uint32_t* pixels)
{
    const auto it = Buffers.find(pixels);
    if (it == Buffers.end()) return;
    TX11SharedBuffer& buffer = *it->second;
    // The server may still read from a put of it.
    XSync(Owner.Dpy, False);
    XShmDetach(Owner.Dpy, &buffer.Info);
    XDestroyImage(buffer.Image);  // frees the header only: data points into the segment
    shmdt(buffer.Info.shmaddr);
    Buffers.erase(it);
}

void TX11Backend::TImpl::TSharedBuffers::FreeAll()
{
    while (!Buffers.empty()) Free(const_cast<uint32_t*>(Buffers.begin()->first));
}

const TX11SharedBuffer* TX11Backend::TImpl::TSharedBuffers::Find(const uint32_t* pixels) const
{
    const auto it = Buffers.find(pixels);
    return it == Buffers.end() ? nullptr : it->second.get();
}

TPixelMemory* TX11Backend::BufferMemory() { return &FImpl->SharedBuffers; }
