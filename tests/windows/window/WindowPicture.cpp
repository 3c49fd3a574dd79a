// Pictures of windows on the screen, saved as PNG files.
#include "WindowPicture.h"

#include <wincodec.h>

#include <vector>

namespace tolvane::testing {

namespace {

// Releases a COM object at the end of its scope.
template <class T>
struct TComPtr {
  T* Object = nullptr;
  ~TComPtr() {
    if (Object != nullptr) Object->Release();
  }
  T* operator->() const { return Object; }
};

// The screen's pixels inside rect, 32-bit BGRA rows from the top.
std::vector<BYTE> ScreenPixels(const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, so its first row is the top of rect; a positive
  // height would store the rows bottom-up.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  // Copies from the screen at rect's top-left corner into the bitmap's origin, so the picture
  // covers exactly rect.
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  // GDI may batch drawing, so this makes sure the copy has reached bits before they are read.
  GdiFlush();
  const auto* first = static_cast<const BYTE*>(bits);
  // 32-bit rows need no padding, so the size is width * height * 4; a 100 by 50 rect gives 20000
  // bytes.
  std::vector<BYTE> pixels(first, first + static_cast<std::size_t>(width) * height * 4);
  // The old object is selected back first, because a bitmap still selected into a DC should not be
  // deleted.
  SelectObject(memory, previous);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  // A screen copy does not give a meaningful alpha byte, so every fourth byte is set to 255 to
  // keep the PNG from showing as transparent.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // opaque
  return pixels;
}

}  // namespace

bool SaveScreenPicture(const RECT& rect, const std::wstring& path) {
  const UINT width = static_cast<UINT>(rect.right - rect.left);
  const UINT height = static_cast<UINT>(rect.bottom - rect.top);
  std::vector<BYTE> pixels = ScreenPixels(rect);
  TComPtr<IWICImagingFactory> factory;
  TComPtr<IWICStream> stream;
  TComPtr<IWICBitmapEncoder> encoder;
  TComPtr<IWICBitmapFrameEncode> frame;
  // SetPixelFormat may replace format with one the encoder prefers; the check after it stops where
  // that happens, since the bytes are BGRA.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  // The chain stops at its first failure and returns false, and each TComPtr releases what was
  // created. COM must already be initialized on this thread.
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_PPV_ARGS(&factory.Object))) &&
         SUCCEEDED(factory->CreateStream(&stream.Object)) &&
         SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder.Object)) &&
         SUCCEEDED(encoder->Initialize(stream.Object, WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(&frame.Object, nullptr)) &&
         SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width, height)) &&
         SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGRA &&
         SUCCEEDED(frame->WritePixels(height, width * 4, static_cast<UINT>(pixels.size()),
                                      pixels.data())) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

void SettleWindows(int milliseconds) {
  MSG message;
  for (int round = 0; round < 2; ++round) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // A WM_QUIT is taken off the queue without being dispatched.
      if (message.message == WM_QUIT) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // The sleep happens only after the first round, so messages posted during the wait are handled
    // in the second.
    if (round == 0) Sleep(static_cast<DWORD>(milliseconds));
  }
}

}  // namespace tolvane::testing
