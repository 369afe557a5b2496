# The main window's layout file gone.
rm forms/AudioMainForm.form
