#pragma once

// The device work on each board's libusb handle that BoardLinkSupervisor asks for: claiming and releasing
// interface 0, resetting a board, and proving it back with one short firmware-version request whose answer
// is known and after which its reply pipes hold nothing. It keeps, per board number, the board's device,
// its handle, the endpoints of interface 0 in descriptor order and the replies the board owes this copy;
// the driver opens and closes boards here and reaches them for its own transfers.
//
// A reset that failed leaves the handle counting a claim the kernel no longer holds, so the handle is opened
// anew there; a claim on a board whose handle could not be opened again opens it first. A board found
// unplugged in the middle of this work is not touched again: the call comes to Gone and the board is marked
// as left, for the driver to let go of.

#include "platform/usbhost/board_link_supervisor.h"
#include "platform/usbhost/reply_pairing.h"
#include "platform/usbhost/slot_table.h"

#include <array>
#include <cstdint>
#include <vector>

struct libusb_device;
struct libusb_device_handle;

namespace usbhost {

class LibusbBoardLink final : public BoardLinkSupervisor::Link {
public:
    struct Endpoint {
        uint8_t address = 0;
        uint16_t maxPacket = 0;
        uint8_t attributes = 0;
    };

    LibusbBoardLink() = default;
    ~LibusbBoardLink() override;
    LibusbBoardLink(const LibusbBoardLink&) = delete;
    LibusbBoardLink& operator=(const LibusbBoardLink&) = delete;

    // Opens a board under a free number for requests and reads its endpoints (a libusb error, or 0: the board
    // then holds a reference to the device).
    int open(int slot, libusb_device* device);
    // Lets go of a board: its interface is released first when this copy holds it.
    void close(int slot, bool claimed);

    libusb_device* device(int slot) const { return boards_[slot].device; }
    libusb_device_handle* handle(int slot) const { return boards_[slot].handle; }
    const std::vector<Endpoint>& endpoints(int slot) const { return boards_[slot].endpoints; }
    // The board's endpoint of a pipe when it has the direction the pipe needs, else nullptr.
    const Endpoint* endpointOf(int slot, int pipe, bool in) const;
    ReplyPairing& replies(int slot) { return boards_[slot].replies; }
    // Found unplugged during the device work since it was opened.
    bool left(int slot) const { return boards_[slot].left; }
    int openCount() const; // libusb handles held

    // The timeout of the probe's firmware-version request and of the reads after it that must find nothing.
    void setProbeTimeout(unsigned milliseconds) { probeTimeoutMs_ = milliseconds; }

    // --- BoardLinkSupervisor::Link ---
    BoardLinkSupervisor::Outcome claimInterface(int slot) override;
    void releaseInterface(int slot) override;
    BoardLinkSupervisor::Outcome resetBoard(int slot) override;
    BoardLinkSupervisor::Outcome proveBoard(int slot) override;

private:
    struct Board {
        libusb_device* device = nullptr; // one reference held
        libusb_device_handle* handle = nullptr;
        std::vector<Endpoint> endpoints;
        ReplyPairing replies;
        bool left = false;
    };

    // Closes the board's handle and opens a new one, whose claims reach the kernel (a libusb error, or 0).
    int renewHandle(int slot);
    // What a libusb result means to the supervisor; an unplugged board is marked as left.
    BoardLinkSupervisor::Outcome outcomeOf(int slot, int result);
    // After the probe's answer: nothing more waits on the board's reply pipes.
    BoardLinkSupervisor::Outcome repliesDrained(int slot);

    std::array<Board, kSlotCount> boards_{};
    unsigned probeTimeoutMs_ = 200;
};

} // namespace usbhost
