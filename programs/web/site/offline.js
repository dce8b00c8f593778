'use strict';

// After the first visit the whole site is kept by the service worker, so the game starts with
// no network. A new build is fetched whole beside the kept one; it takes over only while the
// player has not touched the page yet, and the page then reloads from it, so a page never runs
// on a mix of two builds. Otherwise it waits for the next visit.
(() => {
  // The manifest is linked once the first window is painted: Chromium fetches it at once, and
  // with it the largest icon it names, to offer installing, and on a phone's slow link those
  // would share the first window's time with its program, fonts and pictures.
  const linkManifest = () => {
    const link = document.createElement('link');
    link.rel = 'manifest';
    link.href = 'manifest.webmanifest';
    document.head.append(link);
  };
  if (PerformanceObserver.supportedEntryTypes.includes('element')) {
    new PerformanceObserver((entries, observer) => {
      observer.disconnect();
      linkManifest();
    }).observe({ type: 'element', buffered: true });
  } else {
    addEventListener('load', linkManifest);
  }

  if (!('serviceWorker' in navigator) || Loading.cannotStart) return;
  let touched = false;
  const touch = () => { touched = true; };
  addEventListener('pointerdown', touch, { capture: true, once: true });
  addEventListener('keydown', touch, { capture: true, once: true });

  const takeOverIfUntouched = (worker) => {
    if (!touched && navigator.serviceWorker.controller) worker.postMessage('take-over');
  };
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!touched) location.reload();
  });

  // Once the page has what it needs: the worker's own fetches wait behind the page's.
  addEventListener('load', async () => {
    const registration = await navigator.serviceWorker.register('service-worker.js');
    if (registration.waiting) takeOverIfUntouched(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed') takeOverIfUntouched(worker);
      });
    });
  });
})();
