#if TESSARON_HAVE_LIBUSB
#include "platform/usbhost/libusb_board_link.h"

#include "platform/usb/firmware_commands.h"

#include <libusb.h>

#include <algorithm>

namespace usbhost {

namespace {

using Outcome = BoardLinkSupervisor::Outcome;

constexpr int kInterface = 0;

// Opens a board for requests (a libusb error, or 0).
int openHandle(libusb_device* device, libusb_device_handle*& handle)
{
    handle = nullptr;
    const int opened = libusb_open(device, &handle);
    if (opened != 0) {
        handle = nullptr;
        return opened;
    }
    libusb_set_auto_detach_kernel_driver(handle, 1);
    return 0;
}

std::vector<LibusbBoardLink::Endpoint> endpointsOf(libusb_device* device)
{
    std::vector<LibusbBoardLink::Endpoint> endpoints;
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != 0) {
        config = nullptr;
        if (libusb_get_config_descriptor(device, 0, &config) != 0) {
            config = nullptr;
        }
    }
    if (config != nullptr) {
        if (config->bNumInterfaces > kInterface && config->interface[kInterface].num_altsetting > 0) {
            const libusb_interface_descriptor& setting = config->interface[kInterface].altsetting[0];
            for (int i = 0; i < setting.bNumEndpoints; ++i) {
                const libusb_endpoint_descriptor& endpoint = setting.endpoint[i];
                endpoints.push_back(
                    {endpoint.bEndpointAddress, endpoint.wMaxPacketSize, endpoint.bmAttributes});
            }
        }
        libusb_free_config_descriptor(config);
    }
    return endpoints;
}

} // namespace

LibusbBoardLink::~LibusbBoardLink()
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        close(slot, false);
    }
}

int LibusbBoardLink::open(int slot, libusb_device* device)
{
    libusb_device_handle* handle = nullptr;
    const int opened = openHandle(device, handle);
    if (opened != 0) {
        return opened;
    }
    Board& board = boards_[slot];
    board.device = libusb_ref_device(device);
    board.handle = handle;
    board.endpoints = endpointsOf(device);
    return 0;
}

void LibusbBoardLink::close(int slot, bool claimed)
{
    Board& board = boards_[slot];
    if (board.device == nullptr) {
        return;
    }
    if (claimed && board.handle != nullptr) {
        libusb_release_interface(board.handle, kInterface);
    }
    libusb_close(board.handle);
    libusb_unref_device(board.device);
    board = Board{};
}

int LibusbBoardLink::openCount() const
{
    return static_cast<int>(
        std::count_if(boards_.begin(), boards_.end(), [](const Board& b) { return b.handle != nullptr; }));
}

const LibusbBoardLink::Endpoint* LibusbBoardLink::endpointOf(int slot, int pipe, bool in) const
{
    const std::vector<Endpoint>& endpoints = boards_[slot].endpoints;
    if (pipe < 0 || endpoints.size() <= static_cast<size_t>(pipe)) {
        return nullptr;
    }
    const Endpoint& endpoint = endpoints[static_cast<size_t>(pipe)];
    const bool inEndpoint = (endpoint.address & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN;
    return inEndpoint == in ? &endpoint : nullptr;
}

int LibusbBoardLink::renewHandle(int slot)
{
    Board& board = boards_[slot];
    libusb_close(board.handle);
    return openHandle(board.device, board.handle);
}

Outcome LibusbBoardLink::outcomeOf(int slot, int result)
{
    switch (result) {
    case 0:
        return Outcome::Done;
    case LIBUSB_ERROR_BUSY:
        return Outcome::Refused;
    case LIBUSB_ERROR_TIMEOUT:
    case LIBUSB_ERROR_OVERFLOW:
        return Outcome::Unanswered;
    case LIBUSB_ERROR_NO_DEVICE:
        // Unplugged: every later call on its handle fails the same way.
        boards_[slot].left = true;
        return Outcome::Gone;
    default:
        return Outcome::Failed;
    }
}

Outcome LibusbBoardLink::claimInterface(int slot)
{
    Board& board = boards_[slot];
    if (board.handle == nullptr) {
        // Its handle was closed after a failed reset, and opening it again failed then.
        const int opened = openHandle(board.device, board.handle);
        if (opened != 0) {
            return outcomeOf(slot, opened);
        }
    }
    return outcomeOf(slot, libusb_claim_interface(board.handle, kInterface));
}

void LibusbBoardLink::releaseInterface(int slot)
{
    libusb_release_interface(boards_[slot].handle, kInterface);
}

Outcome LibusbBoardLink::resetBoard(int slot)
{
    libusb_device_handle* handle = boards_[slot].handle;
    const int reset = libusb_reset_device(handle);
    if (reset != 0 && reset != LIBUSB_ERROR_NOT_FOUND && reset != LIBUSB_ERROR_NO_DEVICE) {
        // The reset failed (an I/O error, not an unplug): libusb gave the claimed interface up for it and did
        // not take it back, but its handle still counts it as claimed, so that a claim through the handle
        // would not reach the kernel and a release would be refused. A new handle claims it for real.
        const int reopened = renewHandle(slot);
        if (reopened == LIBUSB_ERROR_NO_DEVICE) {
            return outcomeOf(slot, reopened);
        }
        return Outcome::Failed;
    }
    if (reset != LIBUSB_ERROR_NOT_FOUND) {
        return outcomeOf(slot, reset);
    }
    // libusb gives the claimed interface up for the reset and claims it again afterwards. NOT_FOUND is a
    // board that left, or that claim refused: another copy waiting for the board took it in between.
    // One claim now tells which.
    const int claim = libusb_claim_interface(handle, kInterface);
    return outcomeOf(slot, claim == LIBUSB_ERROR_NOT_FOUND ? LIBUSB_ERROR_NO_DEVICE : claim);
}

Outcome LibusbBoardLink::proveBoard(int slot)
{
    Board& board = boards_[slot];
    board.replies.forget();
    const Endpoint* command = endpointOf(slot, usb::firmware::kCommandPipe, false);
    const Endpoint* reply = endpointOf(slot, usb::firmware::kReplyPipe, true);
    if (command == nullptr || reply == nullptr) {
        return Outcome::Failed;
    }
    uint8_t ask[1] = {usb::firmware::GetFirmwareVersion};
    ReplyPairing::Version answer{};
    int moved = 0;
    int result =
        libusb_bulk_transfer(board.handle, command->address, ask, sizeof ask, &moved, probeTimeoutMs_);
    if (result == 0) {
        result = libusb_bulk_transfer(board.handle, reply->address, answer.data(),
                                      static_cast<int>(answer.size()), &moved, probeTimeoutMs_);
        if (result == LIBUSB_ERROR_PIPE) {
            libusb_clear_halt(board.handle, reply->address);
        }
    }
    if (result != 0) {
        return outcomeOf(slot, result) == Outcome::Gone ? Outcome::Gone : Outcome::Unanswered;
    }
    const std::optional<ReplyPairing::Version> known = board.replies.version();
    if (moved != static_cast<int>(answer.size()) || (known && *known != answer)) {
        return Outcome::Unanswered;
    }
    // A firmware that was still preparing a late version answer when the reset came sends it after the
    // reset, where it reads like the probe's own: the probe's answer proves the board back only when
    // nothing follows it.
    const Outcome drained = repliesDrained(slot);
    if (drained != Outcome::Done) {
        return drained;
    }
    board.replies.setVersion(answer);
    return Outcome::Done;
}

Outcome LibusbBoardLink::repliesDrained(int slot)
{
    libusb_device_handle* handle = boards_[slot].handle;
    for (const int pipe : {usb::firmware::kReplyPipe, usb::firmware::kReadBackPipe}) {
        // Only an IN pipe can hold an answer.
        const Endpoint* endpoint = endpointOf(slot, pipe, true);
        if (endpoint == nullptr) {
            continue;
        }
        std::array<uint8_t, 512> rest{};
        int moved = 0;
        const int result = libusb_bulk_transfer(handle, endpoint->address, rest.data(),
                                                static_cast<int>(rest.size()), &moved, probeTimeoutMs_);
        if (result == LIBUSB_ERROR_TIMEOUT) {
            continue; // nothing waits there
        }
        if (result == LIBUSB_ERROR_PIPE) {
            // A halted pipe with nothing owed holds nothing either: it is cleared for the requests to come.
            libusb_clear_halt(handle, endpoint->address);
            continue;
        }
        return outcomeOf(slot, result) == Outcome::Gone ? Outcome::Gone : Outcome::Unanswered;
    }
    return Outcome::Done;
}

} // namespace usbhost
#endif
